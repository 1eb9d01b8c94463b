#!/usr/bin/env bash
# The Debian package as a user receives it: CPack builds it in the build folder; it holds the
# programs, the application folder's data and the desktop's files; lintian finds no error and
# the desktop's validators accept its entry and metainfo; unpacked into a temporary root, both
# programs run from there as an installed copy, keeping their files in the XDG folders.
# Usage: PackageTest.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source_dir=$1 build_dir=$2 version=$3

work=$(mktemp -d)
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill -KILL "$program_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

deb="$build_dir/velmora_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd "$build_dir" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack could not build the package"; }
[ -f "$deb" ] || fail "cpack wrote no $deb"

# ---- what the package holds
dpkg-deb --contents "$deb" | awk '{ sub(/^\./, "", $6); print $6 }' >"$work/contents"
app=/usr/lib/velmora
expected=(
  /usr/bin/velmora /usr/bin/velmora-cli "$app/velmora" "$app/velmora-cli" "$app/vllib.blm"
  "$app/examples/demo/demo.vpr" "$app/examples/demo/family.vgr" "$app/examples/demo/family.pro"
  /usr/share/applications/velmora.desktop /usr/share/mime/packages/velmora.xml
  /usr/share/metainfo/org.velmora.velmora.metainfo.xml
  /usr/share/man/man1/velmora.1.gz /usr/share/man/man1/velmora-cli.1.gz
  /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.gz
)
for icon in apps/velmora mimetypes/application-x-velmora-project mimetypes/application-x-velmora-graph; do
  expected+=("/usr/share/icons/hicolor/scalable/$icon.svg")
  for size in 16 32 48 256; do expected+=("/usr/share/icons/hicolor/${size}x$size/$icon.png"); done
done
for file in Velmora.vip Velmora.vop Velmora.vpd doc language; do
  if [ -e "$source_dir/resources/$file" ]; then expected+=("$app/$file"); fi
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "the package does not hold $path"
done
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libswipl9 swi-prolog-core; do
  [[ "$depends" == *"$package"* ]] || fail "the package does not depend on $package: $depends"
done

lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian reports errors"; }

root="$work/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/velmora.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.velmora.velmora.metainfo.xml" || fail "appstreamcli validate"

# ---- the unpacked programs, as an installed copy with a user of their own
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
demo="$root$app/examples/demo"

[ "$("$root/usr/bin/velmora-cli" --version)" = "velmora-cli $version" ] || fail "velmora-cli --version"
"$root/usr/bin/velmora-cli" info "$demo/family.vgr" >"$work/info" || fail "velmora-cli info of the demo"
grep -q "^graph family: " "$work/info" || fail "velmora-cli info printed: $(head -1 "$work/info")"
# The query loads the engine's library from the application folder.
"$root/usr/bin/velmora-cli" query "$demo/family.vgr" --elm "$demo/family.pro" "grandparent(G, eva)." >"$work/query" ||
  fail "velmora-cli query of the demo"
grep -qxF "grandparent(anna,eva)" "$work/query" || fail "velmora-cli query printed: $(cat "$work/query")"

# The desktop's system-wide folders hold the package's entry and MIME types, as once installed.
export XDG_DATA_DIRS="$root/usr/share:/usr/share"
log="$XDG_CONFIG_HOME/velmora/velmora.log"
"$root/usr/bin/velmora" "$demo/demo.vpr" &
program_pid=$!
for _ in $(seq 600); do
  if grep -qF "control.vgr" "$log" 2>/dev/null; then break; fi
  kill -0 "$program_pid" 2>/dev/null || fail "velmora ended before the demo was open"
  sleep 0.1
done
grep -qF "control.vgr" "$log" 2>/dev/null || fail "velmora did not open the demo within a minute"
kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "velmora ended with $status on SIGTERM"
grep -qF "STOP SESSION" "$log" || fail "the event log does not end the session"
grep -qF "demo.vpr" "$XDG_CONFIG_HOME/velmora/Velmora.vif" || fail "the configuration does not name the demo"
for file in Velmora.vif Velmora.dsk velmora.log; do
  [ ! -e "$root$app/$file" ] || fail "velmora wrote $file into its application folder"
done
for file in applications/velmora.desktop mime/packages/velmora.xml; do
  [ ! -e "$XDG_DATA_HOME/$file" ] || fail "velmora registered $file for the user beside the system-wide one"
done
echo "package $deb: ok"
