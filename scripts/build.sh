#!/usr/bin/env bash
# Configures and builds a preset: `default` (the programs, tests and
# benchmarks into build/) unless another is named, such as `sanitize`.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
