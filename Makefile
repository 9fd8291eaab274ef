# The two commands a new user needs:
#   make run   install what is missing, build, start Horalux
#   make test  install what is missing, build with sanitizers, run the whole suite
# Also: make bench (Release benchmarks), make fuzz (long fuzzing runs), make format
# (clang-format every source), make format-check (fails on a file that differs),
# make install (PREFIX, default /usr/local; DESTDIR honoured),
# make package (the Debian package horalux_<version>_<arch>.deb in build/release).

JOBS      ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
RUN_DIR   := build/release
TEST_DIR  := build/asan
BENCH_DIR := build/bench
PREFIX    ?= /usr/local

export ASAN_OPTIONS  := detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS  := suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: all deps run install package test bench fuzz format format-check clean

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
test: export QT_QPA_PLATFORM := offscreen
test: deps
	cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DHORALUX_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DHORALUX_TESTS=OFF -DHORALUX_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./scripts/bench.sh $(BENCH_DIR)

fuzz: deps
	./scripts/fuzz.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
