# What keeps the build's processor time down: precompiled headers for the
# toolkit's and GoogleTest's headers, which every unit of a target would
# otherwise parse again, and test code compiled for the debugger rather than
# for speed. The code under test keeps its build type's flags: the tests run
# the very objects the program is made of.

# The headers nearly every unit of a layer includes. The widget-free core takes
# only the toolkit's core module, as the layer itself does.
set(PARVISTO_PCH_CORE
  <algorithm> <array> <bit> <cmath> <cstdint> <functional> <memory> <optional> <vector>
  <QByteArray> <QDir> <QFile> <QList> <QObject> <QSettings> <QString> <QStringList> <QTimer>)
set(PARVISTO_PCH_UI ${PARVISTO_PCH_CORE}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDoubleSpinBox> <QImage>
  <QLabel> <QLineEdit> <QListWidget> <QMenu> <QPainter> <QPixmap> <QPlainTextEdit>
  <QPushButton> <QRadioButton> <QStackedWidget> <QTextEdit> <QToolButton> <QWidget>)
set(PARVISTO_PCH_TEST ${PARVISTO_PCH_UI}
  <gtest/gtest.h> <QElapsedTimer> <QEventLoop> <QSignalSpy> <QTemporaryDir> <QTest>)

# Test code: no optimisation and line tables only. Most of a test unit's
# compile time is code generation for the assertions' templates; the tests'
# speed lies in the program's code, which keeps its optimisation.
set(PARVISTO_TEST_CODE_OPTIONS -O0 -g1)
