# Read by ctest before it runs any test; the tests inherit its environment.
set(ENV{QOR_MESSAGE_BOXES_TO_STDERR} 1)
