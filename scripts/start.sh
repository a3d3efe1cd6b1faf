#!/usr/bin/env bash
# Sets up and builds what is needed, then starts the register.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/app/blistana
