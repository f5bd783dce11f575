# The two commands of the README, and a few for developers.
JOBS ?= 2
RUN_DIR := build/release

.PHONY: play test bench format package package-deb package-windows package-web test-package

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

format:
	git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format -i
