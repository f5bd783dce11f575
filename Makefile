# The two commands of the README, and a few for developers.
JOBS ?= 2
RUN_DIR := build/release

# The fuzz targets: clang's libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer.
FUZZ_DIR := build/fuzz
FUZZ_TARGETS := choice_reader_fuzzer keyboard_fuzzer
FUZZ_SECONDS ?= 600

.PHONY: play test bench fuzz fuzz-build format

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

format:
	git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format -i
