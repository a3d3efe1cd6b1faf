#!/usr/bin/env bash
# Sets up and builds the register where needed, then starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh blistana
exec build/app/blistana
