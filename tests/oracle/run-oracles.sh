#!/usr/bin/env bash
# Checks tinctavo-convert's reading and writing of CSS colours against two
# outside references from npm, colorjs.io and culori, installed here at the
# versions package-lock.json pins (npm ci, into a scratch folder so that the
# checkout stays as it is).
# Usage: run-oracles.sh TINCTAVO-CONVERT SCRATCH-FOLDER
set -euo pipefail

convert=$(realpath "$1")
scratch=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

mkdir -p "$scratch"
cp "$here/package.json" "$here/package-lock.json" "$here/check-oracles.mjs" "$scratch/"
cd "$scratch"
npm ci --no-audit --no-fund --loglevel=error
node check-oracles.mjs "$convert"
