# cmake -DFILE=PATH -DLIMIT=BYTES -DWHAT=TEXT -P CheckFileSize.cmake
# Fails when the file is larger than LIMIT bytes, naming its size and the
# limit, so that a build that outgrows it stops where it is made.
file(SIZE "${FILE}" size)
if(size GREATER LIMIT)
  math(EXPR over "${size} - ${LIMIT}")
  message(FATAL_ERROR "${WHAT} is ${size} bytes, ${over} over its limit of ${LIMIT} bytes: ${FILE}")
endif()
