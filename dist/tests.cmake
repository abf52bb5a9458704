# The install and the package, checked as a user or a distribution gets them.
set(check_install ${CMAKE_CURRENT_SOURCE_DIR}/check_install.sh)
set(check_package ${CMAKE_CURRENT_SOURCE_DIR}/check_package.sh)
set(expected ${CMAKE_CURRENT_SOURCE_DIR}/installed_files.txt)
set(prefix ${CMAKE_CURRENT_BINARY_DIR}/install-test)
set(work ${CMAKE_CURRENT_BINARY_DIR}/package-test)

add_test(NAME install.prefix
         COMMAND bash ${check_install} install ${PROJECT_BINARY_DIR} ${prefix})
add_test(NAME install.files COMMAND bash ${check_install} files ${prefix} ${expected})
add_test(NAME install.desktop_entries
         COMMAND bash ${check_install} desktop ${prefix})
add_test(NAME install.metainfo COMMAND bash ${check_install} metainfo ${prefix})
# A map view opened from the file manager: its file type, the default
# program for it, and xdg-open starting the installed Ostrav with it (under
# Xvfb when no display is set).
add_test(NAME install.open_from_file_manager
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check_desktop_open.sh
                 ${prefix} ${PROJECT_SOURCE_DIR}/samples/ostrav_isle.mvf)
set_tests_properties(install.open_from_file_manager PROPERTIES
                     SKIP_RETURN_CODE 77)
set_tests_properties(install.prefix PROPERTIES FIXTURES_SETUP installed)
set_tests_properties(install.files install.desktop_entries install.metainfo
                     install.open_from_file_manager
                     PROPERTIES FIXTURES_REQUIRED installed)

add_test(NAME package.deb
         COMMAND bash ${check_package} build ${PROJECT_BINARY_DIR} ${work})
add_test(NAME package.files COMMAND bash ${check_package} files ${work} ${expected})
add_test(NAME package.lintian COMMAND bash ${check_package} lintian ${work})
add_test(NAME package.run_tarnwell
         COMMAND bash ${check_package} run ${work} Tarnwell)
add_test(NAME package.run_ostrav COMMAND bash ${check_package} run ${work} Ostrav)
# The command-line program needs no display: it checks the sample map.
add_test(NAME package.run_maptool
         COMMAND ${work}/root/usr/bin/maptool check
                 ${PROJECT_SOURCE_DIR}/samples/sample.map)
set_tests_properties(package.deb PROPERTIES FIXTURES_SETUP deb)
set_tests_properties(package.files package.lintian package.run_tarnwell
                     package.run_ostrav package.run_maptool
                     PROPERTIES FIXTURES_REQUIRED deb)
