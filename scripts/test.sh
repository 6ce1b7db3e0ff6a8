#!/usr/bin/env bash
# Builds the project three times and runs the tests in each tree:
#   build/       g++, optimised, the deliverables as shipped: every test
#   build-asan/  clang, AddressSanitizer + UndefinedBehaviorSanitizer, plus the fuzz targets:
#                every test
#   build-tsan/  clang, ThreadSanitizer: only the programs of the tests labelled `threads`
#                (as the first tree lists them), and only those tests
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1

JOBS=$(nproc)
status=0
total_pass=0
total_fail=0

# The programs that the first tree's tests labelled `threads` run.
threads_programs() {
  (cd build && ctest -N -L threads --show-only=json-v1) |
    awk '/"command" :[ \t]*$/ { getline; getline; gsub(/^[ \t]*"|",?[ \t]*$/, "");
                                n = split($0, part, "/"); print part[n] }' | sort -u
}

# run_tree <dir> <all|threads> <cmake arguments...>
run_tree() {
  local dir=$1 scope=$2; shift 2
  local build_args=() test_args=()
  if [ "$scope" = threads ]; then
    local programs
    programs=$(threads_programs)
    if [ -z "$programs" ]; then
      echo "$dir: no tests labelled threads in build/" >&2
      return 1
    fi
    # shellcheck disable=SC2206
    build_args=(--target $programs)
    test_args=(-L threads)
  fi
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return 1
  cmake --build "$dir" -j "$JOBS" "${build_args[@]}" || return 1
  local log="$dir/ctest.log"
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout 600 "${test_args[@]}") 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  if [ -n "$line" ]; then
    local failed all
    failed=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
    all=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
    total_pass=$((total_pass + all - failed))
    total_fail=$((total_fail + failed))
  fi
  return "$rc"
}

run_tree build all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc \
  || status=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
run_tree build-asan all -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DQOR_SANITIZE=ON -DQOR_FUZZ=ON || status=1
TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp second_deadlock_stack=1" \
run_tree build-tsan threads -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang -DQOR_SANITIZE_THREAD=ON || status=1

echo
echo "all trees: ${total_pass} passed, ${total_fail} failed"
exit $status
