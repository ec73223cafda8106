# Fuzzing of the grid document reader, run by `make test` when clang is there: a separate
# clang build folder with the sanitizers, seeds written by our writer, a bounded run. A
# finding fails make; its input is left in $(FUZZ_DIR)/.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 50
FUZZ_FLAGS ?=

.PHONY: fuzz
test-extra::
	@if command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1; then \
	    $(MAKE) --no-print-directory fuzz; \
	else \
	    echo "clang++ not found: griddoc fuzzing skipped"; \
	fi

fuzz:
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    -DMIREVA_GRIDDOC_ONLY=ON -DMIREVA_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target griddoc_fuzz griddoc_fuzz_seeds
	rm -rf $(FUZZ_DIR)/fuzz-seeds
	mkdir -p $(FUZZ_DIR)/fuzz-seeds $(FUZZ_DIR)/fuzz-corpus
	$(FUZZ_DIR)/tests/fuzz/griddoc_fuzz_seeds $(FUZZ_DIR)/fuzz-seeds
	@echo "Fuzzing the grid document reader for $(FUZZ_SECONDS) s (log: $(FUZZ_DIR)/fuzz.log)"
	@$(FUZZ_DIR)/tests/fuzz/griddoc_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
	    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/ \
	    $(FUZZ_FLAGS) $(FUZZ_DIR)/fuzz-corpus $(FUZZ_DIR)/fuzz-seeds \
	    > $(FUZZ_DIR)/fuzz.log 2>&1 || { tail -n 60 $(FUZZ_DIR)/fuzz.log; exit 1; }
	@grep -E '^(Done|stat::number_of_executed_units)' $(FUZZ_DIR)/fuzz.log || true
