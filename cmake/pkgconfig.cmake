# rigidsum.pc, which finds the prefix relative to itself (${pcfiledir}), so
# that an installed tree can be moved or copied elsewhere and still be found
# by pkg-config. Directories given as absolute paths stay as given.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(RIGIDSUM_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH up "/p/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/p")
  string(REGEX REPLACE "/$" "" up "${up}")
  set(RIGIDSUM_PC_PREFIX "\${pcfiledir}/${up}")
endif()
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(RIGIDSUM_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(RIGIDSUM_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
# The library needs libm. A static library's needs go on every link line; a
# shared library brings its own, so they matter only for a static link.
if(RIGIDSUM_BUILD_SHARED)
  set(RIGIDSUM_PC_LIBS "")
  set(RIGIDSUM_PC_LIBS_PRIVATE "Libs.private: -lm")
else()
  set(RIGIDSUM_PC_LIBS " -lm")
  set(RIGIDSUM_PC_LIBS_PRIVATE "")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/rigidsum.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/rigidsum.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/rigidsum.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
