# The two commands of the README, and a few for developers.
JOBS ?= 2
RUN_DIR := build/release

WEB_DIR := build/web
WEB_TEST_DIR := build/web-test
WEB_PORT ?= 8000
# emcc runs its own scripts in node, with the modules Debian installs for it whichever node is first on
# the path. Programs built for node (the soundtrack composer, the tests) run in the node on the path,
# without the flag emcmake would add (refused by today's node) and without fetch, which cannot read
# local files.
WEB_CONFIGURE = NODE_PATH=/usr/share/nodejs emcmake cmake -S . -DCMAKE_BUILD_TYPE=Release \
	"-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node);--no-experimental-fetch"
WEB_BUILD = NODE_PATH=/usr/share/nodejs cmake --build

# The fuzz targets: clang's libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer.
FUZZ_DIR := build/fuzz
FUZZ_TARGETS := choice_reader_fuzzer keyboard_fuzzer typed_keys_fuzzer
FUZZ_SECONDS ?= 600

.PHONY: play test test-native bench fuzz fuzz-build format package package-deb package-windows package-web test-package windows test-windows web play-web test-web

play:
	scripts/install-deps.sh play
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_TESTS=OFF
	cmake --build build/release -j $(JOBS)
	cd $(RUN_DIR) && ./kestrava

# Every edition: the terminal edition (plain, sanitized, fuzzed), the web, the Windows edition under wine,
# and the Debian package installed and removed again.
test: test-native test-web test-windows test-package

test-native:
	scripts/install-deps.sh test
	scripts/check-format.sh
	cmake -S . -B build/check -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_WERROR=ON
	cmake --build build/check -j $(JOBS)
	ctest --test-dir build/check --output-on-failure -j $(JOBS)
	cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTRAVA_WERROR=ON -DKESTRAVA_SANITIZE=ON
	cmake --build build/sanitize -j $(JOBS)
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-build
	ctest --test-dir $(FUZZ_DIR) --output-on-failure -j $(JOBS)

fuzz-build:
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DKESTRAVA_FUZZ=ON -DKESTRAVA_WERROR=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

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
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_TESTS=OFF -DKESTRAVA_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	bench/run.sh build/bench

# Packages of every edition: the Debian package here, the .zip files of the Windows and web builds.
PACKAGE_DIR := build/package

package: package-deb package-windows package-web

# Built as Debian installs games: the program in /usr/games, its data in /usr/share.
package-deb:
	scripts/install-deps.sh package
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_TESTS=OFF -DKESTRAVA_WERROR=ON \
		-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games
	cmake --build $(PACKAGE_DIR) -j $(JOBS) --target package

package-windows: windows
	cmake --build build/windows --target package

package-web: web
	cmake --build build/web --target package

# Installs the game and its package on this machine (as root), plays it and removes it again.
test-package: package-deb
	tests/package/run.sh $(PACKAGE_DIR)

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

# The web edition, built with emscripten into a folder of static files and one single-file page.
web:
	scripts/install-deps.sh web
	npm ci --prefix web --no-audit --no-fund
	$(WEB_CONFIGURE) -B $(WEB_DIR) -DKESTRAVA_TESTS=OFF
	$(WEB_BUILD) $(WEB_DIR) -j $(JOBS)

play-web: web
	@echo "Kestrava: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	cd $(WEB_DIR)/site && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The game's own tests built for the web and run in node (the same transcripts as the terminal
# edition; a build of its own, since they end their input and the page never does), then the page
# played in the browser.
test-web:
	scripts/install-deps.sh web
	npm ci --prefix web --no-audit --no-fund
	$(WEB_CONFIGURE) -B $(WEB_DIR) -DKESTRAVA_TESTS=OFF -DKESTRAVA_WERROR=ON
	$(WEB_BUILD) $(WEB_DIR) -j $(JOBS)
	$(WEB_CONFIGURE) -B $(WEB_TEST_DIR) -DKESTRAVA_TESTS=ON -DKESTRAVA_WERROR=ON
	$(WEB_BUILD) $(WEB_TEST_DIR) -j $(JOBS)
	ctest --test-dir $(WEB_TEST_DIR) --output-on-failure -j $(JOBS)
	cd web && KESTRAVA_WEB_BUILD=$(CURDIR)/$(WEB_DIR) npm test

format:
	git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format -i
