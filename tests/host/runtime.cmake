# The Linux program binds nothing of the C++ runtime at start-up: no symbol of libstdc++ or libgcc_s
# among its dynamic symbols, by name or by version, and neither library needed.  Binding one costs a
# whole run more than its capture.  cmake -DPROGRAM=... -DNM=... -DREADELF=... -P runtime.cmake
execute_process(COMMAND ${NM} -D -C ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} -D could not read ${PROGRAM}")
endif()
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${READELF} -d could not read ${PROGRAM}")
endif()

set(found "")
string(REPLACE "\n" ";" lines "${symbols}")
foreach(line ${lines})
  # The C library's own __cxa_ pair, which its start-up files use in a C program too, is no C++ runtime.
  if(line MATCHES "std::|operator new|operator delete|_Unwind_|__gxx_|__cxxabiv1|@GLIBCXX_|@CXXABI_|@GCC_"
     OR (line MATCHES "__cxa_" AND NOT line MATCHES " __cxa_(finalize|atexit)@GLIBC_"))
    string(APPEND found "  ${line}\n")
  endif()
endforeach()
string(REGEX MATCHALL "Shared library: \\[(libstdc\\+\\+|libgcc_s)[^]]*\\]" libraries "${dynamic}")
foreach(library ${libraries})
  string(APPEND found "  needed: ${library}\n")
endforeach()
if(found)
  message(FATAL_ERROR "${PROGRAM} binds the C++ runtime at start-up:\n${found}")
endif()
message("${PROGRAM}: no C++ runtime among its dynamic symbols and libraries")
