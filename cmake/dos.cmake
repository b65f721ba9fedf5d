# The 16-bit DOS programs: their sources compiled freestanding, and the link of a .COM.
#
# Every DOS object is made by gcc with the flags below, whatever compiler builds the host program: clang
# takes neither -m16 code of this size nor gcc's -mregparm call convention the start-up code relies on.
# So the host compiler is used when it is g++, and otherwise a g++ found by name; without one, the DOS
# programs are left out and configure says so.  TIXEL_DOS tells the rest of the build whether they are in.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(DOS_CXX ${CMAKE_CXX_COMPILER})
else()
  find_program(DOS_CXX NAMES g++ g++-14 g++-13 g++-12)
endif()
find_program(OBJCOPY NAMES objcopy)
if(DOS_CXX AND OBJCOPY)
  set(TIXEL_DOS ON)
else()
  set(TIXEL_DOS OFF)
  message(STATUS "TIXEL.COM and the DOS tests left out: they need g++ and objcopy, not found")
endif()

# TIXEL.COM must stay small, so the code is made small (-Oz) with arguments, and results of up to 8 bytes
# such as a rectangle, in registers (every DOS file must be built with the same flags), no frame pointer, a
# 4-byte stack alignment, data aligned only as its type needs (not arrays to 32 bytes), no unwind tables,
# no debugging sections, and a section for each function and variable so that the link can drop what
# nothing uses.  The language standard and the warnings are the project's own (CMakeLists.txt).
set(DOS_FLAGS -m16 -march=i386 -Oz -ffreestanding -fno-exceptions -fno-rtti -fno-pic -nostdlib
    -mregparm=3 -freg-struct-return -fomit-frame-pointer -mpreferred-stack-boundary=2 -malign-data=abi
    -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections -g0)
# A PC-98 2HD floppy as mformat makes it, for TIXEL.IMG and the PC-98 suite's floppies: 77 cylinders,
# 2 heads, 8 sectors of 1,024 bytes (sector size code 3), one sector a cluster, 192 root entries, media
# byte FEh, FAT12.
set(PC98_2HD -t 77 -h 2 -s 8 -S 3 -c 1 -r 6 -L 2 -R 1 -m 0xFE)
set(DOS_LD ${CMAKE_SOURCE_DIR}/platform/dos/com.ld)
set(DOS_LAYOUT ${CMAKE_SOURCE_DIR}/platform/dos/layout.ld) # what com.ld and tsr.ld both include
set(DOS_START ${CMAKE_SOURCE_DIR}/platform/dos/start.S)

# When the host compiler is the g++ the DOS programs need, their sources, C++ and assembly, are compiled
# as CMake's own targets, so that the compile database shows them with the flags above, as an editor or
# clang-tidy must read them; the same g++ assembles (it runs the preprocessor over a .S first).  Under
# another compiler one rule of our own compiles each file with the same flags.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(DOS_TARGETS ON)
  set(CMAKE_ASM_COMPILER ${CMAKE_CXX_COMPILER})
  enable_language(ASM)
else()
  set(DOS_TARGETS OFF)
endif()
set(DOS_RULEFLAGS ${DOS_FLAGS} -std=c++${TIXEL_CXX_STANDARD} ${TIXEL_WARNINGS})

# Every DOS program, for a build of them alone (cmake --build build --target dos).
add_custom_target(dos)

# A CMake target takes the host's flags from variables of its directory as they stand at the end of it
# (CMAKE_CXX_FLAGS, from CXXFLAGS, and the build type's), and from properties that variables such as
# CMAKE_POSITION_INDEPENDENT_CODE give each new target.  A package build puts its hardening there
# (-fstack-protector-strong, -flto=auto, -D_FORTIFY_SOURCE=2), which a DOS program has no runtime for and
# which would change its bytes.  So a directory that makes DOS programs has these variables empty; a host
# object made there would lose them too, so at the directory's end a check finds that it made none.
set(DOS_HOSTFLAGS CMAKE_CXX_FLAGS CMAKE_ASM_FLAGS)
foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL ${CMAKE_BUILD_TYPE} ${CMAKE_CONFIGURATION_TYPES})
  string(TOUPPER ${config} config)
  list(APPEND DOS_HOSTFLAGS CMAKE_CXX_FLAGS_${config} CMAKE_ASM_FLAGS_${config})
endforeach()
list(REMOVE_DUPLICATES DOS_HOSTFLAGS)

function(dos_checkdirectory)
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(dos ${target} DOS_OBJECTS_OF)
    if(NOT type STREQUAL "UTILITY" AND NOT dos)
      message(FATAL_ERROR "${target}: host objects in a directory that makes DOS programs, whose host flags "
                          "are cleared (cmake/dos.cmake); make them in another directory")
    endif()
  endforeach()
endfunction()

# Compile src (absolute) freestanding for DOS by the rule of our own, for the program name, with the include
# directories incs (-I flags); the object's path goes into out.  Each program has objects of its own, so
# that no two targets make the same file.  The compiler's own list of the headers it read is the object's
# dependency list, so a header edit rebuilds it.
function(dos_object out name abs incs)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
  set(obj ${CMAKE_CURRENT_BINARY_DIR}/dosobj/${name}/${rel}.o)
  get_filename_component(objdir ${obj} DIRECTORY)
  add_custom_command(OUTPUT ${obj}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${objdir}
    COMMAND ${DOS_CXX} ${DOS_RULEFLAGS} ${incs} -MD -MF ${obj}.d -c ${abs} -o ${obj}
    DEPENDS ${abs}
    DEPFILE ${obj}.d
    COMMENT "Compiling ${rel} for 16-bit DOS"
    VERBATIM)
  set(${out} ${obj} PARENT_SCOPE)
endfunction()

# A .COM program in build/dos: dos_program(NAME [TEST] SOURCES src... [PLATFORM dir] [INCLUDES dir...]
# [LAYOUT script] [LINK_OPTIONS option...] [OBJECTS obj...]), TEST for a program only the tests use, OBJECTS
# made by rules of the caller's own; each source absolute or a path from
# the project root, compiled with the project root, the PLATFORM folder (from the root) whose plat.h every
# object of it takes in platform/dos's place, the DOS platform and any further INCLUDES on the include path; the layout is com.ld's unless another linker script is named.  The start-up code comes first in every one; the link map lands
# beside the program.
function(dos_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TEST" "LAYOUT;PLATFORM" "SOURCES;INCLUDES;LINK_OPTIONS;OBJECTS")
  if(NOT arg_LAYOUT)
    set(arg_LAYOUT ${DOS_LD})
  endif()
  set(dirs ${CMAKE_SOURCE_DIR})
  if(arg_PLATFORM)
    list(APPEND dirs ${CMAKE_SOURCE_DIR}/${arg_PLATFORM})
  endif()
  list(APPEND dirs ${CMAKE_SOURCE_DIR}/platform/dos ${arg_INCLUDES})
  list(TRANSFORM dirs PREPEND -I OUTPUT_VARIABLE incs)
  set(objects)
  set(objtarget)
  set(sources)
  foreach(src ${DOS_START} ${arg_SOURCES})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
    list(APPEND sources ${abs})
    if(NOT DOS_TARGETS)
      dos_object(obj ${name} ${abs} "${incs}")
      list(APPEND objects ${obj})
    endif()
  endforeach()
  if(DOS_TARGETS)
    foreach(var ${DOS_HOSTFLAGS})
      set(${var} "" PARENT_SCOPE)
    endforeach()
    get_property(checked DIRECTORY PROPERTY DOS_CHECKED)
    if(NOT checked)
      set_property(DIRECTORY PROPERTY DOS_CHECKED ON)
      cmake_language(DEFER CALL dos_checkdirectory)
    endif()
    add_library(${name}_dos OBJECT ${sources})
    # Every option and definition of its own: none of the host build's (sanitizers, position-independent
    # or link-time code, a package build's hardening) may reach a DOS program.
    set_target_properties(${name}_dos PROPERTIES COMPILE_OPTIONS "${DOS_FLAGS};${TIXEL_WARNINGS}"
                          COMPILE_DEFINITIONS "" INCLUDE_DIRECTORIES "${dirs}" CXX_STANDARD ${TIXEL_CXX_STANDARD}
                          CXX_EXTENSIONS OFF POSITION_INDEPENDENT_CODE OFF INTERPROCEDURAL_OPTIMIZATION OFF
                          VISIBILITY_INLINES_HIDDEN OFF DOS_OBJECTS_OF ${name})
    set_property(TARGET ${name}_dos PROPERTY CXX_VISIBILITY_PRESET)
    set(objects $<TARGET_OBJECTS:${name}_dos>)
    set(objtarget ${name}_dos) # which every generator must build before the link
  endif()
  list(APPEND objects ${arg_OBJECTS})
  set(elf ${CMAKE_BINARY_DIR}/dos/${name}.elf)
  set(com ${CMAKE_BINARY_DIR}/dos/${name}.COM)
  add_custom_command(OUTPUT ${com}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dos
    COMMAND ${DOS_CXX} -m16 -march=i386 -nostdlib -static -no-pie -Wl,-L,${CMAKE_SOURCE_DIR}/platform/dos
            -Wl,-T,${arg_LAYOUT} ${arg_LINK_OPTIONS} -Wl,--build-id=none
            -Wl,--no-warn-rwx-segments -Wl,--orphan-handling=error -Wl,--gc-sections
            -Wl,-Map=${CMAKE_BINARY_DIR}/dos/${name}.map -o ${elf} ${objects}
    COMMAND ${OBJCOPY} -O binary ${elf} ${com}
    COMMAND ${CMAKE_COMMAND} -DFILE=${com} -DMAP=${CMAKE_BINARY_DIR}/dos/${name}.map -DTESTPROGRAM=${arg_TEST} -P ${CMAKE_SOURCE_DIR}/cmake/size.cmake
    DEPENDS ${objtarget} ${objects} ${arg_LAYOUT} ${DOS_LAYOUT}
    COMMENT "Linking ${name}.COM"
    VERBATIM COMMAND_EXPAND_LISTS)
  # The objects, for the tests that look into them (its size by object, packline's loop): a list that
  # may hold a generator expression, for use where those are evaluated.
  add_custom_target(${name}_com ALL DEPENDS ${com})
  add_dependencies(dos ${name}_com)
  set_target_properties(${name}_com PROPERTIES DOS_OBJECTS "${objects}")
endfunction()
