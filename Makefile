# Entry points for people and CI. `make help` prints the text after each "##".
PRESET ?= $(if $(CI),ci,dev)

.PHONY: all help deps deps-box dist build test check asan lint size update-golden animation demo demo-settings \
	bench bench-docs bench-chunk bench-link soak new-language clean

all: build

help: ## List these targets.
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "  make %-14s %s\n", $$1, $$2 }' Makefile
	@echo
	@echo "Settings for make demo:"
	@echo "  PLUGIN=$(subst $(space),|,$(PLUGINS))   FRONT=terminal|window   LANG=$(subst $(space),|,$(LANGUAGES))"
	@echo "  DEMO_FAULT=nosim|nonet|hang        KEEP=1 (reuse the previous run's box)"

# Each target installs the package groups it needs; cmake/deps.sh lists them.
DEPS := sh cmake/deps.sh

deps: ## Install the Debian packages for building and testing.
	@$(DEPS) base host window box test

deps-box: ## Install what a box build needs on the build machine, with Debian's PowerPC compiler.
	@$(DEPS) base box

build: deps ## Build the plugins, boxhost and the tests in build/dev (the default).
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: build ## Run the tests without the sanitizers.
	ctest --preset $(PRESET)

asan: deps ## Run the native tests under the sanitizers.
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

check: test asan ## Run all tests, then again under the sanitizers, as CI does.

# clang-tidy reads the tests too, so build/lint configures them, each file on its own. GCC's
# precompiled headers are left out, as clang cannot read them.
lint: ## Run clang-format, shellcheck and clang-tidy.
	@$(DEPS) base host window box test bench lint
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
	git ls-files '*.sh' .ci/run | xargs shellcheck
	cmake --preset bench -B build/lint -DBUILD_TESTING=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
	    -DGPRSLINK_UNITY_BUILD=OFF
	run-clang-tidy -quiet -p build/lint

update-golden: build ## Redraw the reference pictures in tests/golden and docs/gallery.
	cmake --build --preset $(PRESET) --target update-golden

animation: ## Redraw the README's animation from the demo box.
	@$(DEPS) base host gif
	cmake --preset demo
	cmake --build --preset demo
	sh docs/animation.sh build/demo docs/connect.gif

size: deps-box ## Build the PowerPC plugins and print their sizes.
	cmake --workflow --preset ppc
	cmake --build --preset ppc --target size

# The release: the committed tree of the version in CMakeLists.txt, and the sample recipe with the
# tarball's checksum. git archive gives the same bytes for the same commit.
VERSION = $(shell sed -n 's/^project.gprslink VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
DIST_DIR ?= build/dist
DIST_NAME = gprslink-$(VERSION)
dist: ## Write the source tarball, its SHA256 and a recipe for it to build/dist.
	@[ -f packaging/gprslink_$(VERSION).bb ] || { echo "dist: there is no \
	    packaging/gprslink_$(VERSION).bb for version $(VERSION) in CMakeLists.txt" >&2; exit 1; }
	@[ -z "$$(git status --porcelain --untracked-files=no)" ] || \
	    echo "dist: the tarball holds the last commit; the changes not committed are left out" >&2
	@mkdir -p $(DIST_DIR)
	git archive --format=tar.gz --prefix=$(DIST_NAME)/ -o $(DIST_DIR)/$(DIST_NAME).tar.gz HEAD
	cd $(DIST_DIR) && sha256sum $(DIST_NAME).tar.gz > $(DIST_NAME).tar.gz.sha256
	sed "s/^SRC_URI\[sha256sum\] = .*/SRC_URI[sha256sum] = \"$$(cut -d' ' -f1 \
	    $(DIST_DIR)/$(DIST_NAME).tar.gz.sha256)\"/" packaging/gprslink_$(VERSION).bb \
	    > $(DIST_DIR)/gprslink_$(VERSION).bb
	@cat $(DIST_DIR)/$(DIST_NAME).tar.gz.sha256

# The demo runs against a fresh copy of the demo box, demo/var with the scripts' translations.
PLUGIN ?= connect
FRONT ?= terminal
# Read with sed because cmake may not be installed yet.
PLUGINS = $(shell sed -n 's/^set(GPRSLINK_PLUGINS \(.*\))$$/\1/p' cmake/Plugins.cmake)
LANGUAGES = $(shell sed -n '/^[^#]/p' po/LINGUAS)
space := $(subst ,, )
DEMO_BOX := build/demo/var
DEMO_SCRIPT := demo/var/script/gprs_script.sh
DEMO_WINDOW = $(filter window,$(FRONT))
# Only a LANG on make's command line selects the captions. boxhost keeps the shell's locale.
DEMO_LANG = $(if $(filter command line,$(origin LANG)),$(LANG))
SHELL_LANG := $(shell printenv LANG)
# make exports a LANG from its command line to the recipe. Give boxhost the shell's LANG back,
# or none if the shell had none; --lang carries the captions' language.
DEMO_ENV = $(if $(DEMO_LANG),$(if $(filter-out $(DEMO_LANG),$(SHELL_LANG)),env LANG='$(SHELL_LANG)',env -u LANG))
demo-settings:
	@known="$$(sh $(DEMO_SCRIPT) faults)"; [ -z "$(DEMO_FAULT)" ] || \
	case " $$known " in *" $(DEMO_FAULT) "*) ;; *) \
	    echo "DEMO_FAULT=$(DEMO_FAULT) is not a fault the demo knows; it knows: $$known" >&2; \
	    exit 2;; esac
	@case " $(PLUGINS) " in *" $(PLUGIN) "*) ;; *) \
	    echo "PLUGIN=$(PLUGIN) is no plugin; it is one of: $(PLUGINS)" >&2; \
	    exit 2;; esac
	@case "$(FRONT)" in terminal|window) ;; *) \
	    echo "FRONT is terminal or window, not \"$(FRONT)\"" >&2; \
	    exit 2;; esac

# Exit status 130 (Ctrl-C) is no failure.
demo: demo-settings ## Show a plugin's window against a simulated box.
	@$(DEPS) base host $(DEMO_WINDOW)
	cmake --preset demo -DGPRSLINK_WINDOW=$(if $(DEMO_WINDOW),ON,OFF)
	cmake --build --preset demo
	@if [ "$(KEEP)" = 1 ] && [ -d $(DEMO_BOX) ]; then \
	    echo "demo: going on with the demo box of the run before, $(DEMO_BOX)"; \
	else \
	    rm -rf $(DEMO_BOX) && mkdir -p $(dir $(DEMO_BOX)) && cp -R build/demo/demo/box $(DEMO_BOX); \
	fi
	@$(DEMO_ENV) build/demo/boxhost $(DEMO_WINDOW:%=--%) $(if $(DEMO_LANG),--lang $(DEMO_LANG)) \
	    --kill-leftovers --var $(DEMO_BOX) build/demo/plugins/gprs_$(PLUGIN).so; \
	status=$$?; [ $$status -eq 0 ] || [ $$status -eq 130 ] || exit $$status

# AGAINST=DIR also measures another build tree. FIGURES="start close" picks figures.
# BENCH_CPUS pins the runs to these cores, so that they do not wander; empty, to the whole machine.
BENCH_TABLE := build/bench/bench/figures.md
BENCH_CPUS ?= 0,1
bench: ## Measure boxhost beside baselines.
	@$(DEPS) base host bench
	cmake --preset bench
	cmake --build --preset bench --target boxhost_bench
	$(if $(BENCH_CPUS),taskset -c $(BENCH_CPUS)) build/bench/bench/boxhost_bench \
	    --benchmark_enable_random_interleaving \
	    --benchmark_filter="^($$(echo $(FIGURES) | tr ' ' '|'))$(if $(FIGURES),/)" \
	    build/bench $(AGAINST) > $(BENCH_TABLE)
	@cat $(BENCH_TABLE)

bench-docs: bench ## Write those figures into docs/performance.md.
	sed -i -e '/^<!-- figures/,/^<!-- end of figures/{/^<!--/!d}' \
	    -e '/^<!-- figures/r $(BENCH_TABLE)' docs/performance.md

bench-chunk: ## Count the instructions that a chunk of output costs a full connect window.
	@$(DEPS) base host bench
	cmake --preset bench
	cmake --build --preset bench --target chunk_cost
	sh bench/chunkcost.sh build/bench

bench-link: deps ## Time the connect window to the first ping, beside a bare pppd.
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target link_guest
	tests/link/guest/boot.sh build/$(PRESET)/tests/link/guest bench_first_ping

soak: deps ## Dial 60 times in the test guest, and check that nothing is left.
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target link_guest
	GUEST_SECONDS=1800 tests/link/guest/boot.sh build/$(PRESET)/tests/link/guest soak

new-language: ## Start a translation; LL=it names the language.
	@[ -n "$(LL)" ] || { echo "new-language needs LL=CODE, a language code such as it" >&2; exit 2; }
	cmake -DLL=$(LL) -P po/newlanguage.cmake

clean: ## Remove the build directory.
	rm -rf build
