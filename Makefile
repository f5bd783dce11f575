# The two commands of the README, and a few for developers.
JOBS ?= 2
RUN_DIR := build/release

WEB_DIR := build/web
WEB_PORT ?= 8000
# emcc runs its own scripts in node, with the modules Debian installs for it whichever node is first on
# the path. Programs built for node (the soundtrack composer, the tests) run in the node on the path,
# without the flag emcmake would add (refused by today's node) and without fetch, which cannot read
# local files.
WEB_CONFIGURE = NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release \
	"-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node);--no-experimental-fetch"
WEB_BUILD = NODE_PATH=/usr/share/nodejs cmake --build $(WEB_DIR) -j $(JOBS)

.PHONY: play test bench format web play-web test-web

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
	$(MAKE) test-web

bench:
	scripts/install-deps.sh bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_TESTS=OFF -DKESTRAVA_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	bench/run.sh build/bench

web:
	scripts/install-deps.sh web
	npm ci --prefix web --no-audit --no-fund
	$(WEB_CONFIGURE) -DKESTRAVA_TESTS=OFF
	$(WEB_BUILD)

play-web: web
	@echo "Kestrava: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	cd $(WEB_DIR)/site && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The game's own tests built for the web and run in node (the same transcripts as the terminal
# edition), then the page played in the browser.
test-web:
	scripts/install-deps.sh web
	npm ci --prefix web --no-audit --no-fund
	$(WEB_CONFIGURE) -DKESTRAVA_TESTS=ON -DKESTRAVA_WERROR=ON
	$(WEB_BUILD)
	ctest --test-dir $(WEB_DIR) --output-on-failure -j $(JOBS)
	cd web && KESTRAVA_WEB_BUILD=$(CURDIR)/$(WEB_DIR) npm test

format:
	git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format -i
