#!/usr/bin/env bash
# Fails when a C++ file strays from .clang-format; `make format` mends it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run --Werror
