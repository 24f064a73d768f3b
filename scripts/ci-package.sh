#!/usr/bin/env bash
# Builds the .deb from the test build, installs it with dpkg on this machine and tries the installed
# programs as a desktop user would: the window under Xvfb, its files in the user's data folder, and
# quillmere-batch against the loopback fake blog and source site of the test suite. Needs root (it
# installs the package and makes a user to run it as); removes the package again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${BUILD_DIR:-build}")
[ "$(id -u)" -eq 0 ] || exec sudo -E "$0" "$@"

user=quillmere-ci
work=$(mktemp -d /tmp/quillmere-ci-package.XXXXXX)
chmod 755 "$work"
servers=
made_user=
cleanup() {
  [ -n "$servers" ] && kill "$servers" 2>/dev/null || true
  dpkg -r quillmere >/dev/null 2>&1 || true
  [ -n "$made_user" ] && userdel --remove "$user" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "ci-package: $*" >&2; exit 1; }

echo "== packaging"
(cd "$build_dir" && cpack >/dev/null)
deb=$(ls "$build_dir"/packages/quillmere_*.deb)
portable=$(ls "$build_dir"/packages/quillmere-*-portable.tar.gz)
# Every library the programs load comes from a package the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
for program in quillmere quillmere-batch quillmere-render; do
  for library in $(readelf -d "$build_dir/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    package=$(dpkg -S "*/$library" 2>/dev/null | grep -v i386 | head -1 | cut -d: -f1)
    case ", $depends," in
      *", $package,"* | *", $package "*) ;;
      *) fail "$program loads $library from $package, which the .deb does not depend on" ;;
    esac
  done
done
dpkg -i "$deb"

# An installed program is run by a user whose home and data folder are their own, not by root.
if ! id "$user" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/sh "$user"
  made_user=yes
fi
home=$(getent passwd "$user" | cut -d: -f6)
data="$home/.local/share/Quillmere"
rm -rf "$data" "$home/baocun.ebb"
as_user() { runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

# Starts the program under Xvfb as the user and waits until its window is shown and its editor page
# written to the folder given; the program is ended again either way.
window_appears() {
  # The browser's sandbox needs kernel features a CI container may lack; a desktop has them.
  as_user QTWEBENGINE_DISABLE_SANDBOX=1 xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    "$0" >/dev/null 2>&1 &
    program=$!
    shown=
    for _ in $(seq 1 240); do
      if xwininfo -root -tree | grep -q "Quillmere1.3" && [ -f "$1/html/index.html" ]; then
        shown=yes
        break
      fi
      sleep 0.5
    done
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    [ -n "$shown" ]' "$1" "$2"
}

echo "== the installed window"
window_appears quillmere "$data" || fail "the installed window did not appear, or did not write its editor page"
[ -f "$data/html/index.html" ] || fail "html/index.html is not in $data"
for stray in html config.ini data baocun.ebb; do
  [ ! -e "/usr/lib/quillmere/$stray" ] || fail "the program wrote $stray into its own folder"
done
[ ! -e "$home/baocun.ebb" ] || fail "the program wrote baocun.ebb into the home folder"
echo "window shown; its files are in $data"

echo "== the portable folder"
# Unpacked where the user may write, the program keeps its files beside itself, as in the build folder.
rm -rf "$data"
mkdir "$work/portable"
tar -xzf "$portable" -C "$work/portable"
chown -R "$user" "$work/portable"
window_appears "$work/portable/Quillmere/quillmere" "$work/portable/Quillmere" ||
  fail "the portable window did not appear, or did not write its editor page beside itself"
[ ! -e "$data" ] || fail "the portable program wrote into the user's data folder"
echo "window shown; its files are beside it in $work/portable/Quillmere"

echo "== the installed batch runner"
"$build_dir/tests/support/quillmere_demo_servers" 120 >"$work/servers.txt" &
servers=$!
for _ in $(seq 1 100); do grep -q '^serving' "$work/servers.txt" && break; sleep 0.1; done
blog=$(sed -n 's/^blog (account admin, password secret): //p' "$work/servers.txt")
list=$(sed -n 's/^list page: //p' "$work/servers.txt")
prefix=$(sed -n 's/^address prefix: //p' "$work/servers.txt")
[ -n "$blog" ] && [ -n "$list" ] || fail "the demo servers did not start"

# A rule file as "另存为此规则" writes it: cp936, CR LF, double quotes as #引号.
write_rule() {
  printf '[编辑框]\r\n编辑框9=%s\r\n编辑框8=%s\r\n编辑框12=%s\r\n编辑框1=%s\r\n编辑框2=%s\r\n编辑框3=%s\r\n编辑框4=%s\r\n' \
    "$1" '<a href=#引号[^#引号]*#引号>(.*?)</a>' '<a href=#引号(.*?)#引号' \
    '<h1 class=#引号title#引号>' '</h1>' '<div class=#引号body#引号>' '</div>' | iconv -f UTF-8 -t GBK >"$2"
  chmod 644 "$2"
}
write_rule "$list" "$work/rule.ini"
write_rule "http://127.0.0.1:1/list.html" "$work/unreachable.ini"
printf 'secret\n' >"$work/password"
chown "$user" "$work/password"
chmod 600 "$work/password"

run_batch() {
  as_user quillmere-batch --blog "$blog" --account admin --rule "$1" --prefix "$prefix" \
    --password-file "$work/password" >"$work/out.txt" 2>"$work/err.txt"
}
status=0
run_batch "$work/rule.ini" || status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || { cat "$work/err.txt"; fail "quillmere-batch ended with $status, not 0"; }
[ "$(grep -c '^成功：' "$work/out.txt")" -eq 3 ] || fail "quillmere-batch did not log three published articles"
grep -q '^本次完成：成功 3，失败 0，跳过 0' "$work/out.txt" || fail "no summary line"
for _ in $(seq 1 30); do [ "$(grep -c '^saved: ' "$work/servers.txt")" -ge 3 ] && break; sleep 0.1; done
grep '^saved: ' "$work/servers.txt"
[ "$(grep -c '^saved: title=文章 ' "$work/servers.txt")" -eq 3 ] || fail "the fake blog did not save the three articles"

echo "== the installed browser helper"
# One request, then the end of its input: the helper answers it and ends.
printf '{"address":"%s","timeLimitMs":20000}\n' "$list" |
  as_user timeout 60 /usr/lib/quillmere/quillmere-render >"$work/rendered.txt" 2>"$work/render-err.txt" ||
  { cat "$work/render-err.txt"; fail "the installed quillmere-render did not end by itself"; }
head -1 "$work/rendered.txt" | grep -q '"outcome":"rendered"' || fail "the installed quillmere-render did not render the list page"
grep -q '<a href=' "$work/rendered.txt" || fail "the rendered list page has no links"

status=0
run_batch "$work/unreachable.ini" || status=$?
cat "$work/err.txt"
[ "$status" -eq 2 ] || fail "with an unreachable list page quillmere-batch ended with $status, not 2"
[ "$(grep -c '^saved: ' "$work/servers.txt")" -eq 3 ] || fail "an unreachable list still published"
echo "ci-package: all checks passed"
