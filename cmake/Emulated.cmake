# Programs the tests start themselves (the game, the helper processes) go through a shell or
# posix_spawn, and the kernel cannot start an arm64 program on an x86-64 host. In a cross build
# with an emulator the tests are given small host shell scripts in emulated/ instead, which exec
# the emulator on the real program (exec, so a signal sent to the pid reaches the program).

# OUT: the path the tests should start for TARGET.
function(featherlight_runnable_path target out)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(words)
    foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
      list(APPEND words "'${word}'")
    endforeach()
    list(JOIN words " " emulator)
    set(script ${CMAKE_BINARY_DIR}/emulated/${target})
    file(GENERATE OUTPUT ${script}
         CONTENT "#!/bin/sh\nexec ${emulator} '$<TARGET_FILE:${target}>' \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    set(${out} ${script} PARENT_SCOPE)
  else()
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()

# OUT: the folder in which the tests find the programs next to TARGET (see above).
function(featherlight_runnable_dir target out)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out} ${CMAKE_BINARY_DIR}/emulated PARENT_SCOPE)
  else()
    set(${out} $<TARGET_FILE_DIR:${target}> PARENT_SCOPE)
  endif()
endfunction()
