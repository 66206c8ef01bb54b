# The exchange library as a package for other authors of the host's external transformations.
# `cmake --install` puts the static libraries of the layers os, util and exchange and the headers
# that a tool includes under the prefix, with a package configuration, so that another project
# writes
#
#     find_package(zt47exchange 1.0 CONFIG REQUIRED)
#     target_link_libraries(mytool PRIVATE zt47::exchange)
#
# The package carries nothing else: no test, tool, user-interface or application code.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZT47_PACKAGE zt47exchange)
# Headers keep their folder in their name ("exchange/JwwGaibu.h"), under a folder of their own so
# that "os/" and "util/" do not land in the prefix's shared include folder.
set(ZT47_PACKAGE_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/zt47)
set(ZT47_PACKAGE_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/${ZT47_PACKAGE})

# What a tool includes: the exchange object, its tables and its version, the free routines (number <-> text,
# geometry, character width) and the os services they name (the executable's folder, file
# queries, the Esc key, whole text files, the tables' chunk memory). The headers private to a
# layer stay behind.
set(ZT47_PUBLIC_HEADERS
    exchange/JwwGaibu.h exchange/JwwTable.h
    util/MyFunc.h
    os/ChunkMemory.h os/FileOps.h os/Keyboard.h os/TextFile.h)

foreach(layer os util exchange)
    # In the prefix the libraries are named libzt47_os.a and so on; a plain libos.a would clash
    # with other packages installed there.
    set_target_properties(${layer} PROPERTIES OUTPUT_NAME zt47_${layer} EXPORT_NAME ${layer})
    target_include_directories(${layer} INTERFACE $<INSTALL_INTERFACE:${ZT47_PACKAGE_INCLUDEDIR}>)
    # The public headers use C++20 (defaulted comparisons, std::u16string_view).
    target_compile_features(${layer} PUBLIC cxx_std_20)
endforeach()

install(TARGETS os util exchange EXPORT ${ZT47_PACKAGE}Targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(header ${ZT47_PUBLIC_HEADERS})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${CMAKE_SOURCE_DIR}/${header} DESTINATION ${ZT47_PACKAGE_INCLUDEDIR}/${folder})
endforeach()
# The version macros, made from the project's version (exchange/CMakeLists.txt).
install(FILES ${CMAKE_BINARY_DIR}/generated/exchange/JwwVersion.h
        DESTINATION ${ZT47_PACKAGE_INCLUDEDIR}/exchange)

install(EXPORT ${ZT47_PACKAGE}Targets NAMESPACE zt47:: DESTINATION ${ZT47_PACKAGE_CMAKEDIR})
# The MinGW-w64 toolchain file, so that a Windows tool builds from the prefix alone:
# --toolchain <prefix>/share/zt47exchange/mingw-w64-x86_64.cmake
install(FILES ${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/${ZT47_PACKAGE})
# The platform the libraries are for: a tool's build for another is refused (the Config file).
set(ZT47_PACKAGE_PLATFORM ${CMAKE_SYSTEM_NAME})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/${ZT47_PACKAGE}Config.cmake.in
                              ${CMAKE_BINARY_DIR}/${ZT47_PACKAGE}Config.cmake
                              INSTALL_DESTINATION ${ZT47_PACKAGE_CMAKEDIR})
# Same major version: a tool built for 1.x builds with any later 1.y.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/${ZT47_PACKAGE}ConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/${ZT47_PACKAGE}Config.cmake
              ${CMAKE_BINARY_DIR}/${ZT47_PACKAGE}ConfigVersion.cmake
        DESTINATION ${ZT47_PACKAGE_CMAKEDIR})
