# The tools the tests need beyond cmake and g++.  Each one missing leaves out the tests that need it,
# with one configure line saying which and why; everything else is still built and run.

find_package(GTest QUIET)
if(NOT GTest_FOUND)
  message(STATUS "Unit, end-to-end and fault tests left out: GoogleTest not found (Debian: libgtest-dev)")
endif()

find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(STATUS "Benchmarks left out: Google Benchmark not found (Debian: libbenchmark-dev)")
endif()

# The test scripts need a Python 3; the bitmap reader test needs one that has Pillow.  The first
# python3 on the path may be an install of its own without the system's modules, so every python3 on
# the path is tried, in its order.
find_package(Python3 QUIET COMPONENTS Interpreter)
set(TIXEL_PYTHON)
set(TIXEL_PILLOW_PYTHON)
set(pythons ${Python3_EXECUTABLE})
if(CMAKE_HOST_UNIX)
  string(REPLACE ":" ";" path "$ENV{PATH}")
  list(TRANSFORM path APPEND /python3)
  list(APPEND pythons ${path})
endif()
foreach(python ${pythons})
  if(EXISTS ${python})
    if(NOT TIXEL_PYTHON)
      set(TIXEL_PYTHON ${python})
    endif()
    if(NOT TIXEL_PILLOW_PYTHON)
      execute_process(COMMAND ${python} -c "import PIL" RESULT_VARIABLE nopil OUTPUT_QUIET ERROR_QUIET)
      if(nopil EQUAL 0)
        set(TIXEL_PILLOW_PYTHON ${python})
      endif()
    endif()
  endif()
endforeach()
if(NOT TIXEL_PYTHON)
  message(STATUS "DOS tests and packline's loop count left out: no Python 3 found")
elseif(NOT TIXEL_PILLOW_PYTHON)
  message(STATUS "Bitmap reader test left out: no Python 3 with Pillow found (Debian: python3-pil)")
endif()

find_program(DOSBOX dosbox)
if(TIXEL_DOS AND NOT DOSBOX)
  message(STATUS "DOSBox tests left out: dosbox not found (Debian: dosbox)")
endif()

# The PC-98 tests run TIXEL.COM in an emulated PC-98: node and the npm package emulators, which
# `npm ci --prefix tests/pc98` installs beside them (.ci/run does).
find_program(NODE node)
set(TIXEL_EMULATORS ${CMAKE_SOURCE_DIR}/tests/pc98/node_modules/emulators)
if(TIXEL_DOS AND NOT NODE)
  message(STATUS "PC-98 tests left out: node not found (Debian: nodejs)")
elseif(TIXEL_DOS AND NOT EXISTS ${TIXEL_EMULATORS}/package.json)
  message(STATUS "PC-98 tests left out: the emulator is not installed (npm ci --prefix tests/pc98)")
endif()

# libFuzzer comes with clang; without it the fuzz targets only replay their corpora.
if(TIXEL_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <stddef.h>
    #include <stdint.h>
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }]] TIXEL_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT TIXEL_HAVE_LIBFUZZER)
    message(STATUS "Fuzzing left out: the compiler has no libFuzzer (clang and libclang-rt-dev have it); "
                   "the fuzz targets replay their corpora")
    set(TIXEL_FUZZ OFF)
  endif()
endif()
