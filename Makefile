# Entry points for people and CI. `make check` is the whole suite, as CI runs it.
PRESET ?= $(if $(CI),ci,dev)

.PHONY: all deps build test check asan size update-golden demo demo-settings bench bench-docs \
	bench-link new-language clean

all: build

# Each target installs the package groups it needs; cmake/deps.sh lists them.
DEPS := sh cmake/deps.sh

deps:
	@$(DEPS) base host window box test

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# The whole suite, then its native tests again under the sanitizers (docs/testing.md).
check: test asan

# Rewrites the reference pictures in tests/golden and docs/gallery.
update-golden: build
	cmake --build --preset $(PRESET) --target update-golden

# Builds the PowerPC plugins and prints their sizes.
size:
	@$(DEPS) base box
	cmake --workflow --preset ppc
	cmake --build --preset ppc --target size

# Shows a plugin's window against a fresh copy of the simulated box in demo/var. Settings:
#   PLUGIN=connect|disconnect|demand    FRONT=terminal|window    LANG=de|fr (the captions)
#   DEMO_FAULT=nosim|nonet|hang         KEEP=1 (reuse the previous run's box)
PLUGIN ?= connect
FRONT ?= terminal
# Read with sed because cmake may not be installed yet.
PLUGINS = $(shell sed -n 's/^set(GPRSLINK_PLUGINS \(.*\))$$/\1/p' cmake/Plugins.cmake)
DEMO_BOX := build/demo/var
DEMO_SCRIPT := demo/var/script/gprs_script.sh
DEMO_WINDOW = $(filter window,$(FRONT))
# Only a LANG on make's command line selects the captions. boxhost keeps the shell's locale.
DEMO_LANG = $(if $(filter command line,$(origin LANG)),$(LANG))
SHELL_LANG := $(shell printenv LANG)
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
demo: demo-settings
	@$(DEPS) base host $(DEMO_WINDOW)
	cmake --preset demo -DGPRSLINK_WINDOW=$(if $(DEMO_WINDOW),ON,OFF)
	cmake --build --preset demo
	@if [ "$(KEEP)" = 1 ] && [ -d $(DEMO_BOX) ]; then \
	    echo "demo: going on with the demo box of the run before, $(DEMO_BOX)"; \
	else \
	    rm -rf $(DEMO_BOX) && mkdir -p $(dir $(DEMO_BOX)) && cp -R demo/var $(DEMO_BOX); \
	fi
	@$(DEMO_ENV) build/demo/boxhost $(DEMO_WINDOW:%=--%) $(if $(DEMO_LANG),--lang $(DEMO_LANG)) \
	    --kill-leftovers --var $(DEMO_BOX) build/demo/plugins/gprs_$(PLUGIN).so; \
	status=$$?; [ $$status -eq 0 ] || [ $$status -eq 130 ] || exit $$status

# Measures boxhost beside baselines and prints the table (docs/performance.md). AGAINST=DIR also
# measures another build tree; FIGURES="start close" picks figures.
BENCH_TABLE := build/bench/bench/figures.md
bench:
	@$(DEPS) base host bench
	cmake --preset bench
	cmake --build --preset bench --target boxhost_bench
	build/bench/bench/boxhost_bench --benchmark_enable_random_interleaving \
	    --benchmark_filter="^($$(echo $(FIGURES) | tr ' ' '|'))$(if $(FIGURES),/)" \
	    build/bench $(AGAINST) > $(BENCH_TABLE)
	@cat $(BENCH_TABLE)

# Replaces the lines between the two marks in docs/performance.md with a new table.
bench-docs: bench
	sed -i -e '/^<!-- figures/,/^<!-- end of figures/{/^<!--/!d}' \
	    -e '/^<!-- figures/r $(BENCH_TABLE)' docs/performance.md

# Times the way from the connect window to the first ping, beside a bare pppd, in the test guest.
bench-link: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target link_guest
	tests/link/guest/boot.sh build/$(PRESET)/tests/link/guest bench_first_ping

# Starts the translation into language LL (LL=it): po/LL.po from the template, in UTF-8 and all
# untranslated, and LL added to po/LINGUAS.
new-language:
	@[ -n "$(LL)" ] || { echo "new-language needs LL=CODE, a language code such as it" >&2; exit 2; }
	cmake -DLL=$(LL) -P po/newlanguage.cmake

clean:
	rm -rf build
