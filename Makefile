# FYX: entry points. Each target does its own set-up (system packages, npm ci) when needed.
SHELL := /bin/bash
BUILD := build
SHELL_BUILD := $(BUILD)/shell
FUZZ_BUILD := $(BUILD)/fuzz
FUZZ_SECONDS ?= 180
JOBS ?= $(shell nproc)

WEB_SOURCES := $(shell find web/src web/assets/art web/scripts -type f 2>/dev/null) \
	$(shell find games -type f -not -path 'games/dist/*' -not -path 'games/sdk/dist/*' 2>/dev/null) \
	web/index.html web/assets/icons.txt web/vite.config.ts web/package-lock.json
SHELL_SOURCES := $(shell find shell -type f 2>/dev/null)
# Game packs the shell bundles (written by the games build; may be absent).
GAME_PACKS := $(shell find games/dist -type f 2>/dev/null)

.PHONY: run test web bench lint setup shell web-dist fuzz fuzz-build
.DELETE_ON_ERROR:

setup: $(BUILD)/.system web/node_modules/.package-lock.json

$(BUILD)/.system: scripts/setup-system.sh
	scripts/setup-system.sh
	@mkdir -p $(BUILD) && touch $@

web/node_modules/.package-lock.json: web/package-lock.json | $(BUILD)/.system
	cd web && npm ci --no-audit --no-fund

web-dist: web/dist/index.html

web/dist/index.html: $(WEB_SOURCES) | setup
	cd web && npm run --silent build

shell: $(SHELL_BUILD)/fyx

$(SHELL_BUILD)/fyx: web/dist/index.html $(SHELL_SOURCES) $(GAME_PACKS) | setup
	cmake -S shell -B $(SHELL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(SHELL_BUILD) -j $(JOBS)
	@touch $@

run: shell
	scripts/run-desktop.sh $(SHELL_BUILD)/fyx

web: web-dist
	cd web && node scripts/serve.mjs

test: shell
	cd web && npx tsc --noEmit
	cd web && npx tsc --noEmit -p tsconfig.pure.json
	cd web && npx tsc --noEmit -p ../games/sample-kit
	cd web && node scripts/check-layers.mjs
	cd web && npx vitest run
	cd web && npx vitest run -c vitest.e2e.config.ts
	cd $(SHELL_BUILD) && ctest --output-on-failure -j 2
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=3

# libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer), each run for
# FUZZ_SECONDS.
fuzz-build: setup
	CC=clang-14 CXX=clang++-14 cmake -S shell/fuzz -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: shell
	$(SHELL_BUILD)/bench/fyx_bench --benchmark_counters_tabular=true
	node shell/bench/startup.mjs $(SHELL_BUILD)/fyx_probe $(SHELL_BUILD)/bench/fyx_bare_view web/dist
	node shell/bench/play.mjs $(SHELL_BUILD)/fyx_probe
	node shell/bench/petek3d.mjs $(SHELL_BUILD)/fyx_probe
	cd web && node bench/client.mjs
	cd web && node bench/play.mjs
	cd web && node bench/petek3d.mjs
	cd web && node bench/bridge.mjs
	cd web && node bench/hash.mjs

lint: setup
	clang-format --dry-run -Werror $$(find shell -name '*.cpp' -o -name '*.hpp')
	cd web && npx tsc --noEmit
	cd web && npx tsc --noEmit -p tsconfig.pure.json
	cd web && npx tsc --noEmit -p ../games/sample-kit
	cd web && node scripts/check-layers.mjs
