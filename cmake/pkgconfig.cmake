# rigidsum.pc. Its prefix is the one the files are installed into, so that
# `cmake --install <build> --prefix <dir>` gives a file that points into <dir>:
# the file is configured here with the prefix left as a placeholder, and the
# placeholder is filled in when installing.
set(RIGIDSUM_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(RIGIDSUM_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(RIGIDSUM_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
# The library needs libm. A static library's needs go on every link line; a
# shared library brings its own, so they matter only for a static link.
if(BUILD_SHARED_LIBS)
  set(RIGIDSUM_PC_LIBS "")
  set(RIGIDSUM_PC_LIBS_PRIVATE "Libs.private: -lm")
else()
  set(RIGIDSUM_PC_LIBS " -lm")
  set(RIGIDSUM_PC_LIBS_PRIVATE "")
endif()
set(RIGIDSUM_PC_STAGE ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig)
configure_file(${CMAKE_CURRENT_LIST_DIR}/rigidsum.pc.in ${RIGIDSUM_PC_STAGE}/rigidsum.pc.in @ONLY)
install(CODE "configure_file(\"${RIGIDSUM_PC_STAGE}/rigidsum.pc.in\" \"${RIGIDSUM_PC_STAGE}/rigidsum.pc\" @ONLY)")
install(FILES ${RIGIDSUM_PC_STAGE}/rigidsum.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
