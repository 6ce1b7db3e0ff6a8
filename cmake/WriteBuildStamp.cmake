# Writes the source that carries the build's date and time (UTC, yymmddHHMM)
# into OUTPUT. Run at every build, so that a rebuilt module shows when it was
# built; SOURCE_DATE_EPOCH, when set, fixes the time for reproducible builds.
# The file is replaced only when the stamp changes, so an unchanged stamp
# rebuilds nothing.
#   cmake -DOUTPUT=<file> -P WriteBuildStamp.cmake
if(NOT OUTPUT)
  message(FATAL_ERROR "OUTPUT must name the file to write")
endif()
string(TIMESTAMP stamp "%y%m%d%H%M" UTC)
file(WRITE "${OUTPUT}.new"
  "// Written at each build by cmake/WriteBuildStamp.cmake.\n"
  "#include \"BuildStamp.h\"\n"
  "\n"
  "const char kPluginBuildStamp[] = \"${stamp}\";\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
