# Runs zur-tipconv over the tables named in a list file (one name a line), read from their own
# folder so that every set is named by its bare file name.
#   cmake -DTOOL=... -DDIR=... -DLIST=... -DOUTPUT=... -P tip_from_list.cmake
file(STRINGS "${LIST}" tables)
if(NOT tables)
  message(FATAL_ERROR "no texture tables listed in ${LIST}")
endif()
execute_process(COMMAND "${TOOL}" -C "${DIR}" -o "${OUTPUT}" ${tables} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "zur-tipconv failed (${result})")
endif()
