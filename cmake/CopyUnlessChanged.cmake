# Puts a shipped file into the program folder unless the file there was changed since the build last
# put it there, so a file the user made in its place stays. Run with cmake -P and
# -DSOURCE=<shipped file> -DDEST=<file in the program folder> -DLAST=<copy of what was last put there>.
set(replace FALSE)
if(NOT EXISTS "${DEST}")
  set(replace TRUE)
elseif(EXISTS "${LAST}")
  file(SHA256 "${DEST}" dest_hash)
  file(SHA256 "${LAST}" last_hash)
  if(dest_hash STREQUAL last_hash)
    set(replace TRUE)
  endif()
endif()
if(replace)
  get_filename_component(folder "${DEST}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${DEST}")
  file(COPY_FILE "${SOURCE}" "${LAST}")
endif()
