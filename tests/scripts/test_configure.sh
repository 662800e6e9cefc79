#!/usr/bin/env bash
# scripts/run and scripts/test share one build folder: whichever ran
# before, each configures it with its own options, and the folder that
# scripts/test configured holds the tests.
#   tests/scripts/test_configure.sh SCRATCH_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${1:?scratch folder}
rm -rf "$dir"
trap 'rm -rf "$dir"' EXIT
status=0

option() { sed -n "s/^$1:[A-Z]*=//p" "$dir/CMakeCache.txt"; }

# expect KIND BUILD_TYPE TESTS BENCH SANITIZE FUZZ
expect() {
  "$root/scripts/configure" "$1" "$dir"
  local got
  got="$(option CMAKE_BUILD_TYPE) $(option SB_BUILD_TESTS) $(option SB_BUILD_BENCH) $(option SB_SANITIZE) $(option SB_FUZZ)"
  if [ "$got" != "$2 $3 $4 $5 $6" ]; then
    echo "after '$1': $got, expected $2 $3 $4 $5 $6" >&2
    status=1
  fi
  local tests
  tests=$(ctest --test-dir "$dir" -N | sed -n 's/^Total Tests: //p')
  if [ "$3" = ON ] && [ "${tests:-0}" -eq 0 ]; then
    echo "after '$1': no tests" >&2
    status=1
  fi
}

expect program RelWithDebInfo OFF OFF OFF OFF
expect tests RelWithDebInfo ON ON OFF OFF
expect asan Debug ON OFF ON OFF
expect tests RelWithDebInfo ON ON OFF OFF
expect program RelWithDebInfo OFF OFF OFF OFF
expect tests RelWithDebInfo ON ON OFF OFF
exit $status
