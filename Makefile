# The two commands of the README, and a few more for developers.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DQM_WERROR=ON
endif

.PHONY: deps build play test test-sanitize solve-check bench fuzz clean golden golden-daily pictures lint

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/quillmarch

# The tests must leave the checkout as they found it (each writes in a temporary folder of its own).
test: build
	scripts/tree-unchanged.sh --watch $(BUILD)/tests -- sh -c 'cd $(BUILD) && ctest --output-on-failure -j $(JOBS)'

# Rewrites tests/golden/ from the current play. Only when play is meant to change (a level's
# content, the rules of movement or combat); never to make a failing run of the golden test pass.
golden: build
	QM_UPDATE_GOLDEN=1 ./$(BUILD)/tests/quillmarch_tests --gtest_filter='*GoldenLevel.*'

# Rewrites tests/golden/daily-levels.txt, the daily levels of thirty days. Only with a new generator
# version, when past days' levels are meant to change.
golden-daily: build
	JOBS=$(JOBS) bash scripts/daily-golden.sh $(BUILD)

# The README's pictures in docs/pictures/, drawn by the game offscreen.
pictures: build
	bash scripts/pictures.sh $(BUILD)

# Leaks that belong to Mesa's GL driver are suppressed by tests/lsan.supp, set for every test.
test-sanitize: deps
	cmake -S . -B build-asan -DQM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	scripts/tree-unchanged.sh --watch build-asan/tests -- sh -c 'cd build-asan && ASAN_OPTIONS=detect_leaks=1 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)'

# Every shipped level must be winnable with every seed, at the par its record keeps.
solve-check: build
	./$(BUILD)/quillmarch levels solve --all

bench: deps
	cmake -S . -B build-bench -DQM_BENCH=ON -DQM_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/bench_*; do $$b; done

# The browser build (README: "In a phone's browser"); WEB_HOST=0.0.0.0 serves it to the network.
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
.PHONY: web serve-web test-web
web:
	@bash scripts/install-deps.sh web
	JOBS=$(JOBS) bash scripts/build-web.sh build-web

serve-web: web
	node web/serve.mjs build-web --host $(WEB_HOST) --port $(WEB_PORT)

# With a native build at hand, the browser's save is also compared with the native game's.
test-web: web
	node web/browser-test.mjs build-web $(if $(wildcard $(BUILD)/quillmarch),--native $(BUILD)/quillmarch)

# libFuzzer targets of fuzz/, one per reader, built with clang; each runs FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B build-fuzz -DQM_FUZZ=ON -DQM_TESTS=OFF -DQM_RENDER=OFF -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# Fails on an unformatted C++ file or a clang-tidy warning, over the build folder's compile commands.
lint: build
	JOBS=$(JOBS) bash scripts/lint.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz build-web
