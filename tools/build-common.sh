# Shared by the tools: where the sources are, the packages each job needs, and
# configure-once-then-build for a build folder. Sourced, not run.

VARNEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VARNEL_JOBS=${VARNEL_JOBS:-$(nproc 2>/dev/null || echo 2)}

# The workbench is Qt Widgets with printing. Pictures are painted by Qt Gui
# on its offscreen platform (part of libqt6gui6, as is the X11 one); the
# workbench's SVG icons are read by Qt Svg. Text in pictures is drawn in the
# DejaVu fonts, so that it renders alike on every machine. The status bar asks the X server
# for the lock keys through Xlib.
VARNEL_QT_PACKAGES=(qt6-base-dev qt6-svg-dev libqt6gui6 libqt6svg6 libqt6widgets6 libqt6printsupport6
  fonts-dejavu-core libx11-dev)
VARNEL_BUILD_PACKAGES=(cmake ninja-build g++ "${VARNEL_QT_PACKAGES[@]}")
# The Debian package: dpkg-shlibdeps (dpkg-dev) reads its dependencies off
# the binaries and dpkg-buildflags gives Debian's hardening flags; the
# package's check runs lintian, appstreamcli, desktop-file-validate and man on
# what it holds.
VARNEL_PACKAGE_PACKAGES=("${VARNEL_BUILD_PACKAGES[@]}" dpkg-dev fakeroot file lintian appstream
  desktop-file-utils man-db)
# The checks that need a real window manager run the workbench on a virtual
# display with openbox and drive it with xdotool; one check makes the package,
# and the PDF handouts are read back with poppler's tools.
VARNEL_TEST_PACKAGES=("${VARNEL_PACKAGE_PACKAGES[@]}" libgtest-dev xvfb openbox xdotool poppler-utils)
# clang-14 compiles against the libstdc++ headers that come with g++.
VARNEL_FUZZ_PACKAGES=(cmake ninja-build g++ clang-14 libclang-rt-14-dev "${VARNEL_QT_PACKAGES[@]}")

varnel_setup() {
  bash "$VARNEL_ROOT/tools/setup-packages" "$@"
}

# varnel_configure BUILD_DIR [CMAKE_OPTION...]: configures BUILD_DIR with Ninja
# and the given options; options not given keep the values cached there.
varnel_configure() {
  local dir=$1
  shift
  cmake -S "$VARNEL_ROOT" -B "$dir" -G Ninja "$@"
}

# varnel_build BUILD_DIR [TARGET...]
varnel_build() {
  local dir=$1
  shift
  local targets=()
  (($# > 0)) && targets=(--target "$@")
  cmake --build "$dir" --parallel "$VARNEL_JOBS" "${targets[@]}"
}
