# Entry points for people and CI. `make check` is the whole suite, as CI runs it.
PRESET ?= $(if $(CI),ci,dev)

.PHONY: all deps build test check asan size update-golden clean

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

clean:
	rm -rf build
