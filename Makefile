# The two commands of the README, and a few for developers.
JOBS ?= 2
RUN_DIR := build/release

.PHONY: play test bench format windows test-windows

play:
	scripts/install-deps.sh play
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_TESTS=OFF
	cmake --build build/release -j $(JOBS)
	cd $(RUN_DIR) && ./kestrava

test:
	scripts/install-deps.sh test
	scripts/check-format.sh
	cmake -S . -B build/check -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_WERROR=ON
	cmake --build build/check -j $(JOBS)
	ctest --test-dir build/check --output-on-failure -j $(JOBS)
	cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTRAVA_WERROR=ON -DKESTRAVA_SANITIZE=ON
	cmake --build build/sanitize -j $(JOBS)
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps.sh bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_TESTS=OFF -DKESTRAVA_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	bench/run.sh build/bench

# The Windows edition, cross-built with mingw-w64; its tests run under wine.
WINDOWS_TOOLCHAIN := -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release

windows:
	scripts/install-deps.sh windows
	cmake -S . -B build/windows $(WINDOWS_TOOLCHAIN) -DKESTRAVA_TESTS=OFF
	cmake --build build/windows -j $(JOBS)

test-windows:
	scripts/install-deps.sh windows
	cmake -S . -B build/windows-check $(WINDOWS_TOOLCHAIN) -DKESTRAVA_WERROR=ON
	cmake --build build/windows-check -j $(JOBS)
	tests/windows/run-under-wine.sh build/windows-check -j $(JOBS)

format:
	git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format -i
