#!/usr/bin/env bash
# tools/deps with stand-ins for dpkg-query, id, sudo and apt-get, on a PATH that holds nothing
# else: which packages it installs for playing and for testing, and what it says to a user who
# is not root and has no sudo.
#   tst_deps.sh PATH-TO-tools/deps
set -uo pipefail
deps=$1
bash=$(command -v bash)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

mkdir "$work/bin"
# The stand-ins use bash builtins only: the PATH they run on holds nothing but them.
# dpkg-query -W -f=... NAME: installed when NAME is a line of $STUB/installed.
cat >"$work/bin/dpkg-query" <<EOF
#!$bash
while read -r name; do [[ \$name == "\${!#}" ]] && { printf 'install ok installed'; exit 0; }; done <"\$STUB/installed"
exit 1
EOF
cat >"$work/bin/id" <<EOF
#!$bash
echo "\$STUB_UID"
EOF
cat >"$work/bin/apt-get" <<EOF
#!$bash
echo "apt-get \$*" >>"\$STUB/calls"
EOF
cat >"$work/bin/sudo" <<EOF
#!$bash
echo "sudo" >>"\$STUB/calls"
"\$@"
EOF
chmod +x "$work/bin"/*

# run NAME UID SUDO(yes|no) INSTALLED MODE: runs tools/deps; leaves its exit code in $code, its
# output in $out and $err, and the apt-get and sudo calls in $calls.
run() {
  local case=$work/$1
  mkdir -p "$case/bin"
  cp "$work/bin/dpkg-query" "$work/bin/id" "$work/bin/apt-get" "$case/bin/"
  [[ $3 == yes ]] && cp "$work/bin/sudo" "$case/bin/"
  printf '%s\n' $4 >"$case/installed"
  : >"$case/calls"
  STUB=$case STUB_UID=$2 PATH=$case/bin "$bash" "$deps" "$5" >"$case/out" 2>"$case/err"
  code=$?
  out=$(<"$case/out")
  err=$(<"$case/err")
  calls=$(<"$case/calls")
}

check() {
  if eval "$2"; then
    passes=$((passes + 1))
  else
    failures=$((failures + 1))
    echo "FAIL: $1"
    echo "  exit $code; stdout: $out"
    echo "  stderr: $err"
    echo "  calls: $calls"
  fi
}

play="cmake ninja-build g++ qt6-base-dev libx11-dev qt6-qpa-plugins fonts-dejavu-core fonts-dejavu-extra"
test_only="xvfb xauth openbox libxtst-dev desktop-file-utils appstream clang-format"

run play-as-root 0 no "" play
check "playing installs the build and run packages" \
  '[[ $code -eq 0 && $calls == *"apt-get install -y -qq --no-install-recommends $play"* ]]'
check "playing installs no test package" \
  '! [[ $calls =~ (xvfb|xauth|openbox|libxtst-dev|desktop-file-utils|appstream|clang-format) ]]'

run test-as-root 0 no "" test
check "testing installs the build, run and test packages" \
  '[[ $code -eq 0 && $calls == *"--no-install-recommends $play $test_only"* ]]'

run nothing-missing 1000 no "$play $test_only" test
check "nothing missing: nothing to do, even without root" \
  '[[ $code -eq 0 && -z $calls && -z $out && -z $err ]]'

run user-with-sudo 1000 yes "$play xvfb openbox libxtst-dev desktop-file-utils appstream clang-format" test
check "a user with sudo installs through it, only what is missing" \
  '[[ $code -eq 0 && $calls == *sudo*"apt-get install -y -qq --no-install-recommends xauth" ]]'

run user-without-sudo 1000 no "$play xvfb openbox libxtst-dev appstream clang-format" test
check "a user without sudo is told in one line what is missing and how to get it" \
  '[[ $code -ne 0 && -z $calls && -z $out && $err != *$'"'"'\n'"'"'* &&
     $err == *"xauth desktop-file-utils"* && $err == *root* && $err == *"package manager"* ]]'

run no-mode 0 no "" ""
check "without a mode it says how to call it and installs nothing" \
  '[[ $code -ne 0 && -z $calls && $err == *usage* ]]'

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
