#!/bin/sh
# Checks the Debian package the way a packager would:
#   tools/check_package.sh dist/quillspire_VERSION_amd64.deb
# - the package's own files pass lintian without errors (warnings are listed);
# - the desktop entry and the AppStream data validate;
# - the replay type is known once the MIME file is installed;
# - the game, unpacked into a scratch root and run from another folder with no
#   --data, finds its pack and plays the title tune;
# - no path of the build tree is baked into the program.
set -eu
deb=$(realpath "$1")
id=org.quillspire.Quillspire
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

echo "== lintian"
lintian --tag-display-limit 0 "$deb" > "$scratch/lintian.txt" 2>&1 || true
cat "$scratch/lintian.txt"
if grep -q '^E: ' "$scratch/lintian.txt"; then fail "lintian reports errors"; fi

dpkg-deb -x "$deb" "$scratch/root"
root="$scratch/root/usr"

echo "== desktop entry and AppStream data"
desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"

echo "== the replay file type"
mkdir -p "$scratch/xdg/mime/packages"
cp "$root/share/mime/packages/$id.xml" "$scratch/xdg/mime/packages/"
XDG_DATA_HOME="$scratch/xdg" update-mime-database "$scratch/xdg/mime"
printf '# a replay\n0 -\n' > "$scratch/run.qsr"
type=$(XDG_DATA_HOME="$scratch/xdg" XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$scratch/run.qsr")
[ "$type" = "application/x-quillspire-replay" ] || fail "a .qsr file is '$type'"
echo "$type"

echo "== the unpacked game, started from another folder"
mkdir -p "$scratch/elsewhere"
(cd "$scratch/elsewhere" && "$root/games/quillspire" --headless --seed 1 --frames 300 \
    --trace trace.txt --trace-only PlayMusicFile) || fail "the unpacked game did not run"
grep -q 'PlayMusicFile' "$scratch/elsewhere/trace.txt" || fail "the unpacked game played no title tune"
head -n 1 "$scratch/elsewhere/trace.txt"

echo "== no build path in the program"
build_root=$(cd "$(dirname "$0")/.." && pwd)
if grep -q -a -F "$build_root" "$root/games/quillspire"; then fail "the program names $build_root"; fi
echo "package checks passed"
