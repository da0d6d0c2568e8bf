# Writes a C++ source that holds files as byte arrays, for a program that must carry them.
# cmake -DOUTPUT=file.cpp -DFILES="a.html;b.css" -DNAMES="/;/b.css" -DTYPES="text/html;text/css"
#       -P embed_files.cmake
list(LENGTH FILES count)
math(EXPR last "${count} - 1")
set(arrays "")
set(entries "")
foreach(i RANGE ${last})
  list(GET FILES ${i} file)
  list(GET NAMES ${i} name)
  list(GET TYPES ${i} type)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
         bytes "${bytes}")
  string(APPEND arrays "const unsigned char kFile${i}[] = {\n${bytes}0};\n")
  string(APPEND entries
         "    {\"${name}\", \"${type}\", {reinterpret_cast<const char*>(kFile${i}), ${size}}},\n")
endforeach()
file(WRITE ${OUTPUT}.part
     "// Written by cmake/embed_files.cmake from the page's files; not edited by hand.\n"
     "#include \"serve/page_files.h\"\n\nnamespace veldorin {\n\nnamespace {\n\n${arrays}\n"
     "const PageFile kFiles[] = {\n${entries}};\n\n}  // namespace\n\n"
     "std::span<const PageFile> pageFiles() { return kFiles; }\n\n}  // namespace veldorin\n")
file(COPY_FILE ${OUTPUT}.part ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.part)
