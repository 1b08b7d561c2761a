#!/bin/sh
# The emulator of the program tests: each runs under its own virtual X server (xvfb-run -a);
# listing them needs none.
case "$2" in
--gtest_list_tests) exec "$@" ;;
esac
exec xvfb-run -a "$@"
