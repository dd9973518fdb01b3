# Installs the build into a fresh prefix and runs the installed game from an unrelated working folder:
# it must find its data beside itself (<prefix>/share/fistfall/data), not in the build or source tree.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -P InstalledCopyRuns.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/fistfall share/fistfall/data/art/manifest.json)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()

# The level's fighter plays its animations and the frame is drawn from the installed art.
set(ENV{FISTFALL_DATA} "")
execute_process(COMMAND ${prefix}/bin/fistfall --headless --data-dir ${elsewhere}/save --scene Level1
    --seconds 1 --dump-scene --screenshot ${elsewhere}/shot.png
  WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}): ${err}")
endif()
if(NOT out MATCHES "\"name\":\"Player\"")
  message(FATAL_ERROR "no player in the installed game's scene: ${out}")
endif()
file(READ ${elsewhere}/save/log.txt log)
if(NOT log MATCHES "Data from [^\n]*share/fistfall/data")
  message(FATAL_ERROR "the installed game did not read its own data:\n${log}")
endif()
foreach(bad "cannot read" "not in the art manifest" "has no readable file")
  string(FIND "${log}" "${bad}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the installed game missed data ('${bad}'):\n${log}")
  endif()
endforeach()
if(NOT EXISTS ${elsewhere}/shot.png)
  message(FATAL_ERROR "no screenshot")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
