# Print a program's size after it is linked.
file(SIZE ${FILE} size)
get_filename_component(name ${FILE} NAME)
message("${name}: ${size} bytes")
