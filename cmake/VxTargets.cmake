# Helpers shared by every folder.
#
# vx_library(<name> [WIDGETS] SOURCES ... [LINKS ...])
#   A static library of one folder. Data code links Qt Core only; WIDGETS marks window code.
# vx_tests(<folder label> SOURCES ... [LINKS ...])
#   The one test program of a folder, registered with CTest; its tests carry the folder as label.

set(VX_PCH_CORE <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
                <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList>
                <QtCore/QObject> <vector> <memory> <functional> <optional>)
set(VX_PCH_WIDGETS ${VX_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QDialog>
                   <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QLabel>)

function(vx_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LINKS})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets)
        target_precompile_headers(${name} PRIVATE ${VX_PCH_WIDGETS})
    else()
        target_precompile_headers(${name} PRIVATE ${VX_PCH_CORE})
    endif()
endfunction()

function(vx_tests label)
    if(NOT VX_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    string(REPLACE "/" "_" exe "vx_tests_${label}")
    add_executable(${exe} ${ARG_SOURCES})
    target_link_libraries(${exe} PRIVATE ${ARG_LINKS} vx_testsupport GTest::gtest GTest::gmock)
    target_precompile_headers(${exe} PRIVATE ${VX_PCH_WIDGETS} <gtest/gtest.h>)
    gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${label}" TIMEOUT 300
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VX_TEST_LABEL=${label}")
endfunction()
