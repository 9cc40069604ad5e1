"""What the benchmark scripts share: varnel-run built in Release, one quiet CPU, and the
wall time and peak memory of one run.

bench/run and bench/run-documents import this module from beside themselves.
"""

import os
import platform
import shutil
import signal
import subprocess
import sys
import threading
import time
from dataclasses import dataclass
from pathlib import Path

BENCH_DIR = Path(__file__).resolve().parent
REPO_DIR = BENCH_DIR.parent


def log(text):
    print(text, file=sys.stderr, flush=True)


def run_as_root(command):
    log("+ " + " ".join(command))
    return subprocess.run(command, stdout=sys.stderr).returncode == 0


def ensure_time_tool():
    if Path("/usr/bin/time").exists():
        return "/usr/bin/time"
    if os.geteuid() == 0 and run_as_root(["apt-get", "update"]) \
            and run_as_root(["apt-get", "install", "-y", "time"]):
        return "/usr/bin/time"
    log("/usr/bin/time is missing (apt-get install time): peak memory cannot be measured")
    return None


def cpu_idle_times():
    idle = {}
    for line in Path("/proc/stat").read_text().splitlines():
        name, *fields = line.split()
        if name.startswith("cpu") and name != "cpu":
            idle[int(name[3:])] = int(fields[3]) + int(fields[4])  # idle + iowait
    return idle


def idlest_cpu(allowed, sample_seconds=0.5):
    try:
        before = cpu_idle_times()
        time.sleep(sample_seconds)
        after = cpu_idle_times()
    except (OSError, ValueError, IndexError):
        return max(allowed)
    # On a tie take the highest number: CPU 0 serves most interrupts.
    return max(allowed, key=lambda cpu: (after.get(cpu, 0) - before.get(cpu, 0), cpu))


def pin_to_cpu(choice):
    """Keep this script and every run on one CPU; return a note for the table's header.

    A run that the scheduler moves between CPUs, or that lands on one another job keeps
    busy, varies by half its time from round to round; one quiet CPU varies by a few percent.
    """
    if choice == "none" or not hasattr(os, "sched_setaffinity"):
        return "not pinned"
    allowed = os.sched_getaffinity(0)
    cpu = idlest_cpu(allowed) if choice == "auto" else int(choice)
    if cpu not in allowed:
        log(f"CPU {cpu} is not available (allowed: {sorted(allowed)}); runs are not pinned")
        return "not pinned"
    os.sched_setaffinity(0, {cpu})
    return f"pinned to CPU {cpu}" + (" (the idlest at start)" if choice == "auto" else "")


def cached_build_type(build_dir):
    cache = build_dir / "CMakeCache.txt"
    if not cache.exists():
        return None
    for line in cache.read_text(errors="replace").splitlines():
        if line.startswith("CMAKE_BUILD_TYPE:"):
            return line.split("=", 1)[1]
    return ""


def ensure_varnel(skip_build):
    """The path of varnel-run and a note on how it was built, or None and the reason."""
    explicit = os.environ.get("VARNEL_RUN")
    if explicit:
        path = shutil.which(explicit) or explicit
        return (path, "given by VARNEL_RUN") if Path(path).exists() else (None, f"{path} missing")
    build_dir = Path(os.environ.get("VARNEL_BUILD_DIR", REPO_DIR / "build"))
    binary = build_dir / "bin" / "varnel-run"
    if not skip_build:
        configured = any((build_dir / name).exists() for name in ("build.ninja", "Makefile"))
        if not configured:
            configure = ["cmake", "-S", str(REPO_DIR), "-B", str(build_dir)]
            if not (build_dir / "CMakeCache.txt").exists():
                configure += ["-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"]
            if not run_as_root(configure):
                return None, "configuring the build failed"
        build = ["cmake", "--build", str(build_dir), "--target", "varnel-run"]
        if not run_as_root(build):
            return None, "building varnel-run failed"
    if not binary.exists():
        return None, f"{binary} missing"
    build_type = cached_build_type(build_dir)
    note = f"build type {build_type or 'unset'}"
    if build_type != "Release":
        note += " (NOT Release: times are not representative)"
    return str(binary), note


def read_tail(path, limit=4000):
    text = path.read_text(errors="replace")
    return text[-limit:]


@dataclass
class Run:
    seconds: float
    peak_mib: float
    returncode: int | None  # None when the run was killed for taking too long
    stdout: str
    stderr_tail: str


def run_measured(command, work_dir, timeout, time_tool):
    """Run command in work_dir; return its wall time, the peak RSS of the child and its output.

    The peak comes from /usr/bin/time, which forks the command from its own small process:
    Linux carries the resident size of the forking process into the child's maximum, so a
    child forked straight from this script would never report less than the script itself.
    """
    out_path = work_dir / "stdout.txt"
    err_path = work_dir / "stderr.txt"
    rss_path = work_dir / "peak_kib.txt"
    rss_path.unlink(missing_ok=True)
    wrapped = [time_tool, "-q", "-f", "%M", "-o", str(rss_path)] + command
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        start = time.perf_counter()
        child = subprocess.Popen(wrapped, cwd=work_dir, stdin=subprocess.DEVNULL, stdout=out,
                                 stderr=err, start_new_session=True)
        # A blocking wait ends the moment the child does; Popen.wait(timeout) polls in
        # growing sleeps and would round short runs up to its polling step.
        timed_out = threading.Event()

        def kill():
            timed_out.set()
            os.killpg(child.pid, signal.SIGKILL)

        watchdog = threading.Timer(timeout, kill)
        watchdog.start()
        child.wait()
        seconds = time.perf_counter() - start
        watchdog.cancel()
    return Run(seconds, read_peak_kib(rss_path) / 1024.0,
               None if timed_out.is_set() else child.returncode,
               out_path.read_text(errors="replace"), read_tail(err_path).strip())


def read_peak_kib(path):
    try:
        return float(path.read_text().split()[-1])
    except (OSError, IndexError, ValueError):
        return float("nan")


def tool_version(command):
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=10)
        return (done.stdout + done.stderr).strip().splitlines()[0]
    except (OSError, IndexError, subprocess.SubprocessError):
        return "unknown"


def cpu_name():
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"
