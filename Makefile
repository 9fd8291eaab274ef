# The two commands a new user needs:
#   make run   install what is missing, build, start Horalux
#   make test  install what is missing, build with sanitizers, run the whole suite
# make check does what make test does without installing anything.
# Also: make tsan (the tests that start threads, under ThreadSanitizer), make clang
# (everything built with Clang, warnings as errors, and a few of its test programs run),
# make bench (Release benchmarks), make guard (the speed guard: instruction counts
# against peer programs, each within its budget), make fuzz (long fuzzing runs), make format
# (clang-format every source), make format-check (fails on a file that differs),
# make install (PREFIX, default /usr/local; DESTDIR honoured), make pot (po/horalux.pot
# from the texts the code marks for translation; .ci/run checks that it is current),
# make package (the Debian package horalux_<version>_<arch>.deb in build/release).

JOBS      ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
RUN_DIR   := build/release
TEST_DIR  := build/asan
BENCH_DIR := build/bench
TSAN_DIR  := build/tsan
CLANG_DIR := build/clang
PREFIX    ?= /usr/local

export ASAN_OPTIONS  := detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS  := suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: all deps run install package test check tsan clang bench guard fuzz format format-check pot clean

all: deps
	cmake -S . -B $(RUN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHORALUX_TESTS=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

deps:
	@./scripts/install-deps.sh

# Exit status 1 is the program's "no display" (it has said so in one line); make
# adds no error of its own to that.
run: all
	@./scripts/run.sh $(RUN_DIR)/front/horalux || [ $$? -eq 1 ]

install: all
	DESTDIR="$(DESTDIR)" cmake --install $(RUN_DIR) --prefix "$(PREFIX)"

package: all
	cd $(RUN_DIR) && cpack -G DEB

# Every test runs headless, also while CTest lists the tests of each program.
# make check is the quick local loop: the same build and run, with nothing installed
# (make test installs what is missing first).
test: deps
	$(MAKE) --no-print-directory check

check: export QT_QPA_PLATFORM := offscreen
check:
	cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DHORALUX_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The tests that start threads: the database preload, in its own tests and in the
# whole program's session, which starts it as the program does.
TSAN_TESTS := ^(PreloadStartTest\.|WholeProgram\.SessionFromStartToSavingClose$$)
tsan: export QT_QPA_PLATFORM := offscreen
tsan: export TSAN_OPTIONS := halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp
tsan: deps
	cmake -S . -B $(TSAN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DHORALUX_TSAN=ON
	cmake --build $(TSAN_DIR) -j $(JOBS) --target test_app test_reliability
	cd $(TSAN_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600 -R '$(TSAN_TESTS)' --no-tests=error

# Everything, tests included, built with Clang; the test programs without windows
# run (the whole suite runs under GCC in make test).
clang: export QT_QPA_PLATFORM := offscreen
clang: export LC_ALL := C.UTF-8
clang: deps
	cmake -S . -B $(CLANG_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(CLANG_DIR) -j $(JOBS)
	$(CLANG_DIR)/tests/test_timecalc --gtest_brief=1
	$(CLANG_DIR)/tests/test_locations --gtest_brief=1

bench: deps
	cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DHORALUX_TESTS=OFF -DHORALUX_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./scripts/bench.sh $(BENCH_DIR)

# The programs the guard counts, from the benchmarks' Release build.
guard: deps
	cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DHORALUX_TESTS=OFF -DHORALUX_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS) --target horalux horalux_front label_edit_dialog
	./scripts/instruction-guard.sh $(BENCH_DIR)

fuzz: deps
	./scripts/fuzz.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

pot: deps
	./scripts/translations.py update

clean:
	rm -rf build
