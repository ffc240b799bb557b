# The libraries of forms and dialogs spend most of their compile time parsing Qt's widget headers, so
# they share one precompiled header: tovrin_widgets_pch(<target>) for a library that links
# Qt6::Widgets and is compiled with the product's options.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)

set(tovrin_widgets_pch_source ${CMAKE_BINARY_DIR}/tovrin_widgets_pch.cpp)
file(CONFIGURE OUTPUT ${tovrin_widgets_pch_source}
     CONTENT "// The precompiled header of tovrin_widgets_pch is made with this file.\n")
add_library(tovrin_widgets_pch OBJECT ${tovrin_widgets_pch_source})
target_link_libraries(tovrin_widgets_pch PRIVATE Qt6::Widgets)
tovrin_warnings(tovrin_widgets_pch)
# Threaded alike whether a library links GStreamer (which asks for -pthread) or not: clang refuses a
# precompiled header made with other thread support.
target_compile_options(tovrin_widgets_pch PRIVATE -pthread)
target_precompile_headers(tovrin_widgets_pch PRIVATE
    <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QImage> <QLabel> <QLineEdit> <QListWidget>
    <QMouseEvent> <QPainter> <QPushButton> <QSpinBox> <QString> <QVBoxLayout> <QWidget>
    <algorithm> <functional> <map> <memory> <optional> <string> <vector>)

function(tovrin_widgets_pch target)
    target_compile_options(${target} PRIVATE -pthread)
    target_precompile_headers(${target} REUSE_FROM tovrin_widgets_pch)
endfunction()
