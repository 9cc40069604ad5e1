# check_package.sh SOURCE_ROOT VERSION BUILD_DIR: makes the package with
# tools/package in BUILD_DIR and checks it without installing it. Skipped
# (77) where the packaging tools are missing (tools/test installs them).
root=$1
version=$2
build=$3
scratch=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian man; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "skipped: $tool is not installed (tools/test installs it)"; exit 77; }
done

VARNEL_PACKAGE_BUILD_DIR=$build bash "$root/tools/package" >"$scratch/made" 2>"$scratch/log" ||
  { tail -30 "$scratch/log" >&2; fail "tools/package failed"; }
deb=$(cat "$scratch/made")
test "$(basename "$deb")" = "varnel_${version}_amd64.deb" || fail "package: $deb"
test "$(dpkg-deb --field "$deb" Version)" = "$version" ||
  fail "Version: $(dpkg-deb --field "$deb" Version)"

# What it holds: every path below, each example's files and the help folder
# as the build tree has it, and nothing outside /usr.
dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' >"$scratch/contents"
cd "$root/examples" || exit 1
examples=$(find . -type f | sed 's|^\.|/usr/share/varnel/examples|')
cd "$build/bin/help" || exit 1
help=$(find . -type f | sed 's|^\.|/usr/share/varnel/help|')
for path in /usr/bin/varnel /usr/bin/varnel-run \
  /usr/share/varnel/DEFAULT.TML /usr/share/varnel/default.prg /usr/share/varnel/defaultt.prg \
  /usr/share/varnel/defaultg.prg /usr/share/varnel/default0.prg \
  /usr/share/varnel/help/functions.txt /usr/share/varnel/help/states.txt \
  /usr/share/applications/varnel.desktop /usr/share/icons/hicolor/scalable/apps/varnel.svg \
  /usr/share/mime/packages/varnel.xml /usr/share/man/man1/varnel.1.gz \
  /usr/share/man/man1/varnel-run.1.gz /usr/share/doc/varnel/copyright \
  /usr/share/doc/varnel/changelog.gz $examples $help; do
  grep -qxF "$path" "$scratch/contents" || fail "not in the package: $path"
done
grep -qx '/usr/lib/\(x86_64-linux-gnu/\)\{0,1\}varnel/libvarnel-pictures.so' "$scratch/contents" ||
  fail "no picture module in the library folder: $(grep pictures "$scratch/contents")"
grep -qx '/usr/share/metainfo/[a-z.]*\.metainfo\.xml' "$scratch/contents" ||
  fail "no AppStream metadata"
! grep -v '^/usr\(/\|$\)\|^/$' "$scratch/contents" || fail "files outside /usr"
test "$(grep -c '^/usr/bin/' "$scratch/contents")" -eq 2 || fail "$(grep '^/usr/bin/' "$scratch/contents")"

# The dependencies: those dpkg-shlibdeps read off the binaries, with their
# versions, and the fonts the pictures draw their text in.
depends=$(dpkg-deb --field "$deb" Depends)
for package in 'libc6 (>= ' 'libstdc++6 (>= ' 'libqt6core6 (>= ' 'libqt6gui6 (>= ' \
  'libqt6widgets6 (>= ' 'libqt6printsupport6 (>= ' 'libqt6svg6 (>= ' libx11-6 fonts-dejavu-core; do
  case ", $depends" in
  *", $package"*) ;;
  *) fail "Depends lacks $package: $depends" ;;
  esac
done

# lintian finds no error (warnings may stand).
lintian --fail-on error "$deb" >"$scratch/lintian" 2>&1 || fail "lintian: $(cat "$scratch/lintian")"

# Unpacked where it would be installed, the programs find their data, their
# picture module and each other's version, from a folder of their own; the
# examples' folders are read-only, and a run without --save writes nothing
# there.
dpkg-deb --extract "$deb" "$scratch/root" || fail "dpkg-deb --extract failed"
prefix=$scratch/root/usr
for program in varnel varnel-run; do
  test "$(env -u DISPLAY "$prefix/bin/$program" --version)" = "Varnel V. $version" ||
    fail "$program --version: $(env -u DISPLAY "$prefix/bin/$program" --version)"
done
chmod -R a-w "$prefix/share/varnel"
find "$prefix/share/varnel" -exec stat -c '%n %s %Y' {} + | sort >"$scratch/before"
mkdir "$scratch/empty" && cd "$scratch/empty" || exit 1
for document in "$prefix"/share/varnel/examples/*/*.vnl; do
  name=$(basename "$document" .vnl)
  "$prefix/bin/varnel-run" "$document" --export "$scratch/out/$name" >"$scratch/run" 2>&1 ||
    fail "$name: exit status $?: $(cat "$scratch/run")"
  test ! -s "$scratch/run" || fail "$name: $(cat "$scratch/run")"
  test -n "$(ls -A "$scratch/out/$name")" || fail "$name: no window exported"
done
ls "$scratch"/out/*/*.png >/dev/null 2>&1 || fail "no example drew a picture"
test -z "$(ls -A "$scratch/empty")" || fail "the runs wrote into the current folder: $(ls -A)"
find "$prefix/share/varnel" -exec stat -c '%n %s %Y' {} + | sort >"$scratch/after"
cmp -s "$scratch/before" "$scratch/after" ||
  fail "the runs changed the data folder: $(diff "$scratch/before" "$scratch/after")"
# A program's default program comes from the data folder too ("Could not
# open the file" on standard error where it is not found).
test "$("$prefix/bin/varnel-run" -e '1+1' 2>"$scratch/run")" = 2 || fail "-e 1+1 failed"
test ! -s "$scratch/run" || fail "-e 1+1: $(cat "$scratch/run")"

# The manual pages are the programs' --help, read by man without a warning.
for program in varnel varnel-run; do
  page=$prefix/share/man/man1/$program.1.gz
  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>"$scratch/warnings" >/dev/null ||
    fail "man $program failed"
  test ! -s "$scratch/warnings" || fail "man $program: $(cat "$scratch/warnings")"
  MANWIDTH=200 man -l "$page" 2>/dev/null | tr -s ' ' >"$scratch/page"
  env -u DISPLAY "$prefix/bin/$program" --help | sed -n 's/^ *\(--[a-z-]*\).*/\1/p' |
    while read -r option; do
      grep -q -e "^ *$option" "$scratch/page" || fail "man $program lacks $option"
    done || exit 1
done

# The desktop entry opens documents of the type the package defines.
grep -qx 'MimeType=application/x-varnel-document;' "$prefix/share/applications/varnel.desktop" ||
  fail "the desktop entry names no document type"
grep -q '<mime-type type="application/x-varnel-document">' "$prefix/share/mime/packages/varnel.xml" &&
  grep -q '<glob pattern="\*.vnl"/>' "$prefix/share/mime/packages/varnel.xml" ||
  fail "no document type for *.vnl"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/varnel.desktop" >"$scratch/desktop" 2>&1 &&
    test ! -s "$scratch/desktop" || fail "desktop-file-validate: $(cat "$scratch/desktop")"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$scratch/appstream" 2>&1 ||
    fail "appstreamcli: $(cat "$scratch/appstream")"
  grep -q "<release version=\"$version\"" "$prefix"/share/metainfo/*.metainfo.xml ||
    fail "the metadata names another release"
fi
exit 0
