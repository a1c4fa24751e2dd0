# Entry points for people and CI. `make check` is the whole suite, as CI runs it.
PRESET ?= $(if $(CI),ci,dev)

.PHONY: all deps build test check asan clean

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

clean:
	rm -rf build
