# Print a program's size after it is linked, and the memory from its PSP on that its start-up code checks for
# (memparas in the link map; with less it says "Not enough core"): the figures the README gives.  A test
# program (TESTPROGRAM set) says so first, so that no one takes it for a part of the product.
file(SIZE ${FILE} size)
get_filename_component(name ${FILE} NAME)
file(STRINGS ${MAP} line REGEX "memparas = ")
list(GET line -1 line) # the last, where a program's own script counts more behind layout.ld's
string(REGEX MATCH "0x[0-9a-f]+" paras "${line}")
math(EXPR paras "${paras}")
math(EXPR bytes "${paras} * 16")
if(TESTPROGRAM)
  set(name "test program ${name}")
endif()
message("${name}: ${size} bytes, needs ${paras} paragraphs (${bytes} bytes) of memory")
