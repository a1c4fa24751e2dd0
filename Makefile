# Entry points for people and CI. `make check` is the whole suite, as CI runs it.
PRESET ?= $(if $(CI),ci,dev)

.PHONY: all deps build test check asan size update-golden demo bench clean

all: build

deps:
	@sh cmake/deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# The suite in the chosen preset, then again under the address and undefined sanitizers.
check: test asan

# Makes the reference pictures in tests/golden/ and the README's gallery anew from the fixtures.
# Only by hand: CI never changes a reference.
update-golden: build
	cmake --build --preset $(PRESET) --target update-golden

# The box build (PowerPC plugins) and each plugin's stripped and code size.
size: deps
	cmake --workflow --preset ppc
	cmake --build --preset ppc --target size

# A plugin's window in this terminal against the demo box, on a fresh copy of demo/var in the
# build tree: PLUGIN=connect (the default), disconnect or demand; DEMO_FAULT=nosim, nonet or hang
# for an unhappy dial; FRONT=window for a desktop window instead of the terminal. Ending boxhost
# with Ctrl-C does not count as a failure.
PLUGIN ?= connect
FRONT ?= terminal
DEMO_BOX := build/$(PRESET)/demo/var
DEMO_FRONT = $(if $(filter window,$(FRONT)),--window,$(if $(filter terminal,$(FRONT)),,$(error FRONT is terminal or window, not "$(FRONT)")))
demo: build
	rm -rf $(DEMO_BOX)
	mkdir -p $(dir $(DEMO_BOX))
	cp -R demo/var $(DEMO_BOX)
	@build/$(PRESET)/boxhost $(DEMO_FRONT) --var $(DEMO_BOX) build/$(PRESET)/plugins/gprs_$(PLUGIN).so; \
	status=$$?; [ $$status -eq 0 ] || [ $$status -eq 130 ] || exit $$status

# boxhost's figures beside their baselines, measured on this machine (about a minute); the tables
# are what docs/performance.md holds. FIGURES="paint latency" measures only those. Never part of
# check.
bench: build
	BOXHOST_BENCH_FIGURES="$(FIGURES)" cmake --build --preset $(PRESET) --target bench

clean:
	rm -rf build
