# The two commands of the README, and a few for developers. Each build folder is a preset of
# CMakePresets.json, named after its folder in build/.
JOBS ?= 2
# Workflow presets take no job count: the build and ctest read theirs from the environment.
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)
RUN_DIR := build/release

WEB_DIR := build/web
WEB_PORT ?= 8000

# The fuzz targets: clang's libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer.
FUZZ_DIR := build/fuzz
FUZZ_TARGETS := choice_reader_fuzzer keyboard_fuzzer typed_keys_fuzzer
FUZZ_SECONDS ?= 600

.PHONY: play test test-native quick bench fuzz fuzz-build format package package-deb package-windows package-web test-package windows test-windows web play-web test-web

play:
	scripts/install-deps.sh play
	cmake --workflow --preset release
	cd $(RUN_DIR) && ./kestrava

# Every edition: the terminal edition (plain, sanitized, fuzzed), the web, the Windows edition under wine,
# and the Debian package installed and removed again.
test: test-native test-web test-windows test-package

test-native:
	scripts/install-deps.sh test
	scripts/check-format.sh
	cmake --workflow --preset check
	cmake --workflow --preset sanitize
	cmake --workflow --preset portable-check
	cmake --workflow --preset fuzz

# The inner loop while working: rebuilds what changed of the in-process tests in build/check, and runs
# the unit and golden tests.
quick:
	test -f build/check/CMakeCache.txt || cmake --preset check
	cmake --build --preset check --target kestrava_tests
	ctest --preset check -L '^(unit|golden)$$'

fuzz-build:
	cmake --preset fuzz
	cmake --build --preset fuzz

# Each target in turn for FUZZ_SECONDS, growing its corpus in build/fuzz/corpus.
fuzz:
	scripts/install-deps.sh fuzz
	$(MAKE) --no-print-directory fuzz-build
	for target in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$target && \
		$(FUZZ_DIR)/fuzz/$$target $(FUZZ_DIR)/corpus/$$target -artifact_prefix=$(FUZZ_DIR)/ \
			-max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 || exit 1; \
	done

bench:
	scripts/install-deps.sh bench
	cmake --workflow --preset bench
	cmake --workflow --preset bench-portable
	bench/run.sh build/bench build/bench-portable

# Packages of every edition: the Debian package here, the .zip files of the Windows and web builds.

package: package-deb package-windows package-web

# Built as Debian installs games: the program in /usr/games, its data in /usr/share.
package-deb:
	scripts/install-deps.sh package
	cmake --workflow --preset package

package-windows: windows
	cmake --build --preset windows-package

package-web: web
	cmake --build --preset web-package

# Installs the game and its package on this machine (as root), plays it and removes it again.
test-package: package-deb
	ctest --preset package

# The Windows edition, cross-built with mingw-w64; its tests run under wine.
windows:
	scripts/install-deps.sh windows
	cmake --workflow --preset windows

test-windows:
	scripts/install-deps.sh windows
	cmake --workflow --preset windows-check
	tests/windows/run-under-wine.sh build/windows-check -j $(JOBS)

# The web edition, built with emscripten into a folder of static files and one single-file page.
web:
	scripts/install-deps.sh web
	npm ci --prefix web --no-audit --no-fund
	cmake --workflow --preset web

play-web: web
	@echo "Kestrava: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 web/serve.py $(WEB_DIR)/site $(WEB_PORT)

# The game's own tests built for the web and run in node (the same transcripts as the terminal
# edition; a build of its own, since they end their input and the page never does), then the page's own
# build played in the browser.
test-web:
	scripts/install-deps.sh web
	npm ci --prefix web --no-audit --no-fund
	cmake --workflow --preset web
	cmake --workflow --preset web-check

format:
	git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format -i
