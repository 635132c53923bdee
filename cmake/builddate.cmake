# Writes OUT with the day of the build (dd/mm/yyyy), only when it changed, so
# that what includes it is compiled again once a day at most. The date follows
# SOURCE_DATE_EPOCH when it is set (reproducible packages).
string(TIMESTAMP today "%d/%m/%Y")
set(text "#pragma once\n#define XRBQJ_BUILD_DATE \"${today}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
