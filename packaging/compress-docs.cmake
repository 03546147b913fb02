# Run by CPack on the package's staging folder (CPACK_PRE_BUILD_SCRIPTS), after the installation
# and before the package is made: compresses the manual page with gzip -9n, as Debian wants it,
# and adds the changelog a Debian package must carry, /usr/share/doc/zephra/changelog.gz.
# CPACK_ZEPHRA_MANDIR and CPACK_ZEPHRA_DOCDIR are the install folders, relative to the prefix.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

# gzip -9n: the best compression, and no file name or time in the header, so that the same
# source gives the same package.
function(compress file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed: ${status}")
  endif()
endfunction()

file(GLOB pages "${root}/${CPACK_ZEPHRA_MANDIR}/man*/*.[1-9]")
if(NOT pages)
  message(FATAL_ERROR "no manual page under ${root}/${CPACK_ZEPHRA_MANDIR}")
endif()
foreach(page IN LISTS pages)
  compress("${page}")
endforeach()

# The date is the build's, or SOURCE_DATE_EPOCH when that is set.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(changelog "${root}/${CPACK_ZEPHRA_DOCDIR}/changelog")
file(WRITE "${changelog}"
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
     "  * Package of ZEPHRA ${CPACK_PACKAGE_VERSION}, built from its source tree.\n\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
compress("${changelog}")
