#!/usr/bin/env bash
# check_install.sh BUILD SOURCE WORK GUI
# Installs BUILD with prefix /usr into WORK/stage and checks what landed;
# then, where lintian is installed (scripts/package installs it), packs the
# build with CPack and has lintian check the package.
set -uo pipefail
build=$1 source=$2 work=$3 gui=$4
stage=$work/stage
usr=$stage/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; "$@" >"$work/out.txt" 2>&1 || { fail "$what"; cat "$work/out.txt"; }; }

rm -rf "$work" && mkdir -p "$work"
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || {
  cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

id=example.roamlet.Roamlet
files=(
  bin/roamlet-cli
  "share/roamlet/Roamlet Icon.gif" share/roamlet/Roamlet.ico share/roamlet/Buttons
  share/mime/packages/roamlet-tour.xml
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/roamlet.svg
  share/man/man1/roamlet.1.gz share/man/man1/roamlet-cli.1.gz
  share/doc/roamlet/copyright share/doc/roamlet/changelog.gz
)
sizes=(16 22 24 32 48 64 128 256)
if [ "$gui" = 1 ]; then
  files+=(bin/roamlet share/applications/$id.desktop)
  for s in "${sizes[@]}"; do files+=("share/icons/hicolor/${s}x${s}/apps/roamlet.png"); done
fi
for f in "${files[@]}"; do [ -e "$usr/$f" ] || fail "missing /usr/$f"; done
while IFS= read -r f; do
  [ -f "$usr/share/roamlet/$f" ] || fail "data file not installed: $f"
done < <(cd "$source/data" && find . -type f | sed 's|^\./||')

# The PNG icons have the size their folder names.
if [ "$gui" = 1 ]; then
  for s in "${sizes[@]}"; do
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$usr/share/icons/hicolor/${s}x${s}/apps/roamlet.png")
    [ $(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4)) = "$s" ] && [ $(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4)) = "$s" ] ||
      fail "icon ${s}x${s} has another size"
  done
fi

# Valid for the desktop's own tools.
check "MIME package parses" xmllint --noout "$usr/share/mime/packages/roamlet-tour.xml"
check "icon SVG parses" xmllint --noout "$usr/share/icons/hicolor/scalable/apps/roamlet.svg"
check "AppStream metadata valid" appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml"
if [ "$gui" = 1 ]; then
  check "desktop entry valid" desktop-file-validate "$usr/share/applications/$id.desktop"
  grep -qx "Exec=roamlet %f" "$usr/share/applications/$id.desktop" || fail "desktop entry does not run roamlet"
  for lang in de fr; do
    for key in Name Comment; do
      grep -q "^$key\[$lang\]=" "$usr/share/applications/$id.desktop" || fail "desktop entry lacks $key[$lang]"
    done
  done
fi
# update-mime-database takes the package: ".vtr" by name and by its opening tag.
mime=$work/mime && cp -r "$usr/share/mime" "$mime"
check "update-mime-database" update-mime-database "$mime"
grep -q "application/x-roamlet-tour:\*\.vtr" "$mime/globs2" || fail "the type has no *.vtr glob"
grep -aq "<TOUR>" "$mime/magic" || fail "the type has no magic for <TOUR>"
grep -q "<comment>Virtual tour</comment>" "$mime/application/x-roamlet-tour.xml" || fail "the type is not a Virtual tour"

# Compressed as Debian wants: gzip -9n, so no file name or time inside (the
# header's flags and time bytes are zero) and the best compression (XFL 2).
for f in man/man1/roamlet.1.gz man/man1/roamlet-cli.1.gz doc/roamlet/changelog.gz; do
  [ "$(od -An -tu1 -j3 -N6 "$usr/share/$f" 2>/dev/null | tr -s ' ')" = " 0 0 0 0 0 2" ] || fail "$f is not compressed by gzip -9n"
done
projectVersion=$(sed -n 's/^project(Roamlet VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
gzip -dc "$usr/share/doc/roamlet/changelog.gz" | grep -q "^roamlet ($projectVersion) " || fail "the changelog does not name this version"

# The manual pages render; roamlet-cli's says what --help says.
for page in roamlet roamlet-cli; do
  MANWIDTH=2000 man -l "$usr/share/man/man1/$page.1.gz" >"$work/$page.txt" 2>"$work/man.err" && [ ! -s "$work/man.err" ] ||
    { fail "man page $page does not render"; cat "$work/man.err"; }
done
flat() { col -b | tr -s ' \t\n' ' '; }
manText=$(flat <"$work/roamlet-cli.txt")
env -u ROAMLET_DATA_DIR "$usr/bin/roamlet-cli" --help | sed -n '/^Commands:/,$p' | grep '^      ' >"$work/help.txt"
while IFS= read -r paragraph; do
  paragraph=$(printf '%s' "$paragraph" | flat | sed 's/^ //')
  [[ "$manText" == *"$paragraph"* ]] || fail "roamlet-cli.1 lacks: $paragraph"
done <"$work/help.txt"
[ -s "$work/help.txt" ] || fail "roamlet-cli --help lists no commands"

# The staged tool uses the staged data folder and compiles the sample tour.
version=$(env -u ROAMLET_DATA_DIR "$usr/bin/roamlet-cli" --version)
grep -qx "Data folder: $usr/share/roamlet" <<<"$version" || fail "roamlet-cli uses another data folder: $version"
site=$work/site
if env -u ROAMLET_DATA_DIR "$usr/bin/roamlet-cli" compile "$source/examples/Harbour Town/Harbour Town.vtr" \
    --output "$site" >"$work/compile.log" 2>&1; then
  [ -s "$site/index.htm" ] || fail "the compiled sample has no index.htm"
else
  fail "the staged roamlet-cli did not compile the sample tour"; cat "$work/compile.log"
fi

# The staged editor's "/RegServer" writes the same desktop entry and MIME
# package as the installed ones (its own program in Exec), "/UnRegServer"
# takes them away again.
if [ "$gui" = 1 ]; then
  home=$work/home && mkdir -p "$home"
  user=(env -u ROAMLET_DATA_DIR HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config")
  check "roamlet /RegServer" "${user[@]}" "$usr/bin/roamlet" /RegServer
  diff <(sed 's|^Exec=.*|Exec=|' "$home/data/applications/$id.desktop") \
       <(sed 's|^Exec=.*|Exec=|' "$usr/share/applications/$id.desktop") || fail "per-user desktop entry differs"
  grep -qx "Exec=\"$usr/bin/roamlet\" %f" "$home/data/applications/$id.desktop" || fail "per-user entry runs another program"
  cmp "$home/data/mime/packages/roamlet-tour.xml" "$usr/share/mime/packages/roamlet-tour.xml" || fail "per-user MIME package differs"
  check "roamlet /UnRegServer" "${user[@]}" "$usr/bin/roamlet" /UnRegServer
  [ ! -e "$home/data/applications/$id.desktop" ] && [ ! -e "$home/data/mime/packages/roamlet-tour.xml" ] ||
    fail "/UnRegServer left the per-user files"
fi

# The Debian package passes lintian without errors.
if command -v lintian >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  if cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    check "lintian finds no errors" lintian --fail-on error --no-tag-display-limit "$work"/package/roamlet_*.deb
  else
    fail "cpack could not build the package"; cat "$work/cpack.log"
  fi
else
  echo "lintian or dpkg-shlibdeps not installed: the package is not checked (scripts/package checks it)"
fi

[ "$failures" = 0 ] && echo "install tree OK" || { echo "$failures failure(s)"; exit 1; }
