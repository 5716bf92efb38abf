// TForm1: the main window. It copies field texts into the core, runs its commands, and copies the
// texts the core returns back into the fields.
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QThread>

#include "app/designed_fonts.h"
#include "files/problem_file.h"
#include "files/result_report.h"
#include "solutions/solution_view.h"
#include "solver/clock_text.h"
#include "solver/solve.h"

// The icon and the help document live in this library's resources, which a static library must
// register itself.
static void InitWindowResources() { Q_INIT_RESOURCE(resources); }

namespace morvane::app {

namespace {

constexpr int kClientWidth = 650;
constexpr int kClientHeight = 438;

QString FromStd(const std::string& text) { return QString::fromStdString(text); }
std::string ToStd(const QString& text) { return text.toStdString(); }

// A field's text as a file or the core holds it: lines each ended by a line break. Shown without
// the last break, so that no empty line appears below the last one (unless that line is empty).
QString EditorText(const std::string& joined) {
  QString text = FromStd(joined);
  if (text.endsWith('\n') && !text.endsWith("\n\n")) text.chop(1);
  return text;
}

// A file name as the file system takes it.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void ScrollToTop(QPlainTextEdit* edit) { edit->verticalScrollBar()->setValue(0); }

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  InitWindowResources();
  setObjectName("Form1");
  setWindowTitle("Morvane");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowIcon(QIcon(":/morvane.png"));
  setFont(DesignedFont(kGothic, 16));
  BuildControls();

  ask_open_file = [this] { return QFileDialog::getOpenFileName(this); };
  ask_save_file = [this] { return QFileDialog::getSaveFileName(this); };
  show_message = [this](const QString& text) {
    QMessageBox::information(this, QApplication::applicationDisplayName(), text);
  };
  clock_text = [] { return CachedClockText(); };

  Form2 = new TForm2(this);
  connect(Form2, &TForm2::stopRequested, this, [this] { observer_.stop = true; });
  AboutBox = new TAboutBox(this);
  help_viewer = new HelpViewer(this);

  progress_timer_.setInterval(50);
  connect(&progress_timer_, &QTimer::timeout, this,
          [this] { Form2->ProgressBar1->setValue(observer_.steps.load()); });

  FormCreate();
}

TForm1::~TForm1() { StopSearchAndWait(); }

void TForm1::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  const QFont field_font = DesignedFont(kGothic, 13);
  auto memo = [&](QWidget* parent, const char* name, int x, int y, int w, int h, bool multi_line,
                  bool right_aligned, bool in_tab_order) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, w, h);
    edit->setFont(field_font);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setTabChangesFocus(true);
    edit->document()->setDocumentMargin(2);  // the same in every field: columns line up
    const Qt::ScrollBarPolicy bars = multi_line ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    edit->setVerticalScrollBarPolicy(bars);
    edit->setHorizontalScrollBarPolicy(bars);
    if (right_aligned) {
      QTextOption option = edit->document()->defaultTextOption();
      option.setAlignment(Qt::AlignRight);
      edit->document()->setDefaultTextOption(option);
    }
    if (!in_tab_order) edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
  };
  auto label = [&](const char* name, const QString& text, int x, int y, int w, int h,
                   const QFont& font, const char* color = nullptr) {
    auto* l = new QLabel(text, client);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    l->setFont(font);
    if (color) l->setStyleSheet(QString("color: %1;").arg(color));
    return l;
  };
  auto button = [&](QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                    int h, int pixels) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    b->setFont(DesignedFont(kGothic, pixels));
    return b;
  };

  // Headings and the solution counter.
  Label2 = label("Label2", QString::fromUtf8("問題"), 8, 0, 32, 16,
                 DesignedFont(kProportionalGothic, 16), "blue");
  Label3 = label("Label3", QString::fromUtf8("解"), 352, 0, 16, 16,
                 DesignedFont(kProportionalGothic, 16), "blue");
  Memo5 = memo(client, "Memo5", 392, 0, 25, 17, false, true, false);
  Label7 = label("Label7", QString::fromUtf8("番目／"), 416, 3, 42, 13, DesignedFont(kGothic, 13));
  Memo11 = memo(client, "Memo11", 464, 0, 49, 17, false, true, false);
  Label6 = label("Label6", QString::fromUtf8("個中"), 512, 3, 28, 13, DesignedFont(kGothic, 13));

  // The puzzle.
  Label1 =
      label("Label1", QString::fromUtf8("  条件＊≠"), 8, 24, 80, 15, DesignedFont(kGothic, 15));
  Memo4 = memo(client, "Memo4", 88, 24, 17, 17, false, false, true);
  Memo10 = memo(client, "Memo10", 112, 24, 201, 20, false, false, true);
  Memo7 = memo(client, "Memo7", 5, 48, 105, 20, false, true, true);
  Memo1 = memo(client, "Memo1", 112, 48, 217, 225, true, false, true);
  Label4 = label("Label4", QString::fromUtf8("注釈"), 80, 280, 24, 12, DesignedFont(kGothic, 12));
  Memo6 = memo(client, "Memo6", 112, 280, 329, 57, true, false, true);
  Label5 = label("Label5", QString::fromUtf8("結果"), 80, 344, 28, 13, DesignedFont(kGothic, 13));
  Memo3 = memo(client, "Memo3", 112, 344, 329, 89, true, false, false);

  // The solution shown.
  Memo8 = memo(client, "Memo8", 440, 24, 185, 20, false, false, false);
  Memo9 = memo(client, "Memo9", 333, 48, 105, 20, false, true, false);
  Memo2 = memo(client, "Memo2", 440, 48, 201, 225, true, false, false);

  // Commands.
  GroupBox1 = new QGroupBox(QString::fromUtf8("解移動"), client);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(456, 276, 169, 40);
  GroupBox1->setFont(DesignedFont(kGothic, 12));
  Button4 = button(GroupBox1, "Button4", "先頭", 8, 16, 33, 17, 12);
  Button5 = button(GroupBox1, "Button5", "前", 48, 16, 33, 17, 12);
  Button6 = button(GroupBox1, "Button6", "後", 88, 16, 33, 17, 12);
  Button7 = button(GroupBox1, "Button7", "最後", 128, 16, 35, 17, 12);
  for (QPushButton* b : {Button4, Button5, Button6, Button7}) b->setFocusPolicy(Qt::ClickFocus);

  RadioGroup2 = new RadioGroup(QString::fromUtf8("結果出力"),
                               {QString::fromUtf8("上書"), QString::fromUtf8("追加")}, 2, client);
  RadioGroup2->setObjectName("RadioGroup2");
  RadioGroup2->setGeometry(448, 320, 105, 33);
  RadioGroup2->setFont(DesignedFont(kGothic, 13));
  RadioGroup1 = new RadioGroup(QString::fromUtf8("終了音"),
                               {QString::fromUtf8("無"), QString::fromUtf8("有")}, 2, client);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup1->setGeometry(560, 320, 81, 33);
  RadioGroup1->setFont(DesignedFont(kGothic, 12));

  Button8 = button(client, "Button8", "問題読込", 456, 360, 57, 33, 11);
  Button9 = button(client, "Button9", "問題保存", 520, 360, 57, 33, 11);
  Button2 = button(client, "Button2", "消去", 584, 360, 57, 33, 12);
  Button1 = button(client, "Button1", "解く", 456, 400, 57, 33, 12);
  Button10 = button(client, "Button10", "結果保存", 520, 400, 57, 33, 11);
  Button3 = button(client, "Button3", "終了", 584, 400, 57, 33, 12);

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
  connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
  connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
  connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);

  // The main menu.
  QMenu* file_menu = menuBar()->addMenu("&File");
  file_menu->setObjectName("File1");
  Exit1 = file_menu->addAction("&Exit", this, &TForm1::Exit1Click);
  Exit1->setObjectName("Exit1");
  QMenu* help_menu = menuBar()->addMenu("&Help");
  help_menu->setObjectName("Help1");
  Help2 = help_menu->addAction("&Help", this, &TForm1::Help2Click);
  Help2->setObjectName("Help2");
  N1 = help_menu->addAction(QString::fromUtf8("バージョン情報"), this, &TForm1::N1Click);
  N1->setObjectName("N1");

  // The tab order of the design; the other controls are reached by mouse only.
  QWidget* const order[] = {Memo7,    Memo10,  Memo1, Button1, Button8,     Button9,    Button2,
                            Button10, Button3, Memo4, Memo6,   RadioGroup1, RadioGroup2};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // A fixed client area below the menu bar: the window cannot be resized.
  adjustSize();
  setFixedSize(sizeHint());
  move(411, 363);
}

// Memo1 .. Memo11, in that order, as start-up, clear and load do.
void TForm1::ClearAllFields() {
  for (QPlainTextEdit* memo :
       {Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7, Memo8, Memo9, Memo10, Memo11}) {
    memo->clear();
  }
}

void TForm1::FormCreate() {
  ClearAllFields();
  for (QPushButton* b : {Button4, Button5, Button6, Button7, Button10}) b->setEnabled(false);
  Memo7->setFocus();
  RadioGroup1->setItemIndex(0);
  RadioGroup2->setItemIndex(1);
}

PuzzleFields TForm1::ReadFields() const {
  PuzzleFields fields;
  fields.divisor = ToStd(Memo7->toPlainText());
  fields.quotient = ToStd(Memo10->toPlainText());
  fields.body = ToStd(Memo1->toPlainText());
  fields.condition = ToStd(Memo4->toPlainText());
  fields.annotation = ToStd(Memo6->toPlainText());
  return fields;
}

void TForm1::AppendResultLine(const QString& line) { Memo3->appendPlainText(line); }

void TForm1::ResetSolutions() {
  state_.solutions.ResetSolutions();
  for (QPushButton* b : {Button4, Button5, Button6, Button7}) b->setEnabled(false);
  for (QPlainTextEdit* memo : {Memo2, Memo3, Memo5, Memo8, Memo9, Memo11}) memo->clear();
}

void TForm1::ShowSolution() {
  const int seq = state_.solutions.current();
  const SolutionViewTexts view = SolutionView(state_, seq);
  Memo5->setPlainText(FromStd(view.seq));
  Memo11->setPlainText(FromStd(view.count));
  Memo9->setPlainText(FromStd(view.divisor));
  Memo8->setPlainText(FromStd(view.quotient));
  Memo2->clear();
  for (const std::string& line : view.body) Memo2->appendPlainText(FromStd(line));
  ScrollToTop(Memo2);
  const NavigationState nav = NavigationFor(state_.solutions, seq);
  Button4->setEnabled(nav.first);
  Button5->setEnabled(nav.prev);
  Button6->setEnabled(nav.next);
  Button7->setEnabled(nav.last);
}

void TForm1::SetUpProgress() {
  QProgressBar* bar = Form2->ProgressBar1;
  bar->setMinimum(0);
  bar->setMaximum(std::max(0, state_.WorkSheet[kDivisorRow].range[0].hi));
  bar->setValue(0);
  observer_.steps = 0;
}

// While a search runs on the worker thread, nothing may read or rebuild the solve state: solve,
// result report and navigation wait for it. The end of the solve enables them again.
void TForm1::DisableWhileSearching() {
  for (QPushButton* b : {Button1, Button4, Button5, Button6, Button7, Button10})
    b->setEnabled(false);
}

void TForm1::Button1Click() {
  if (searching()) return;
  ResetSolutions();
  solve_start_ = std::chrono::steady_clock::now();
  AppendResultLine(FromStd(StartLine(std::chrono::system_clock::now())));
  ScrollToTop(Memo1);
  if (!RunCheckingStages(state_, ReadFields())) {
    FinishSolve(false, SearchEnd::kComplete);
    return;
  }

  QApplication::setOverrideCursor(Qt::WaitCursor);
  DisableWhileSearching();
  SetUpProgress();
  Form2->ShowCentredOn(this);
  QApplication::processEvents();
  QThread::msleep(10);

  observer_.stop = false;
  progress_timer_.start();
  worker_ = std::thread([this] {
    const SearchEnd end = SearchSolutions(state_, observer_);
    QMetaObject::invokeMethod(
        this,
        [this, end] {
          if (closed_) return;  // the window stopped the search on its way out
          if (worker_.joinable()) worker_.join();
          progress_timer_.stop();
          const std::chrono::duration<double> elapsed =
              std::chrono::steady_clock::now() - solve_start_;
          state_.ErrorText = TimeText(elapsed.count(), clock_text());
          FinishSolve(true, end);
        },
        Qt::QueuedConnection);
  });
}

void TForm1::FinishSolve(bool searched, SearchEnd end) {
  Form2->hide();
  Button1->setEnabled(true);
  Button9->setEnabled(true);
  Button10->setEnabled(true);
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (RadioGroup1->itemIndex() == 1) QApplication::beep();

  for (const std::string& line : VerdictLines(state_, searched, end))
    AppendResultLine(FromStd(line));
  ScrollToTop(Memo3);
  if (state_.solutions.count() >= 1) {
    state_.solutions.set_current(state_.solutions.head());
    ShowSolution();
  }
  emit solveFinished();
}

void TForm1::StopSearchAndWait() {
  if (!worker_.joinable()) return;
  observer_.stop = true;
  worker_.join();
}

void TForm1::Button2Click() {
  ClearAllFields();
  Memo7->setFocus();
  Button10->setEnabled(false);
}

void TForm1::Button3Click() { close(); }

void TForm1::Exit1Click() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  // A running search is stopped and waited for before its state is released.
  closed_ = true;
  StopSearchAndWait();
  progress_timer_.stop();
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  state_.solutions.FreeSolutions();
  Form2->hide();
  help_viewer->close();
  event->accept();
}

void TForm1::Button4Click() {
  if (searching() || state_.solutions.count() == 0) return;
  state_.solutions.set_current(state_.solutions.head());
  ShowSolution();
}

void TForm1::Button5Click() {
  if (searching()) return;
  if (const int prev = state_.solutions.prev(state_.solutions.current()); prev != 0) {
    state_.solutions.set_current(prev);
    ShowSolution();
  }
}

void TForm1::Button6Click() {
  if (searching()) return;
  if (const int next = state_.solutions.next(state_.solutions.current()); next != 0) {
    state_.solutions.set_current(next);
    ShowSolution();
  }
}

void TForm1::Button7Click() {
  if (searching() || state_.solutions.count() == 0) return;
  state_.solutions.set_current(state_.solutions.tail());
  ShowSolution();
}

void TForm1::Button8Click() {
  const QString path = ask_open_file();
  if (path.isEmpty()) return;
  const LoadedProblem loaded = LoadProblemFile(LocalPath(path));
  if (loaded.result.status == FileStatus::kCannotOpenInput) {
    show_message(FromStd(FileMessage(loaded.result)));
    return;
  }
  ClearAllFields();
  Memo6->setPlainText(EditorText(loaded.fields.annotation));
  Memo7->setPlainText(FromStd(loaded.fields.divisor));
  Memo10->setPlainText(FromStd(loaded.fields.quotient));
  Memo1->setPlainText(EditorText(loaded.fields.body));
  Memo4->setPlainText(FromStd(loaded.fields.condition));
  if (!loaded.result.ok()) {
    show_message(FromStd(FileMessage(loaded.result)));
    return;
  }
  ScrollToTop(Memo6);
  ScrollToTop(Memo1);
  Button10->setEnabled(false);
  Memo7->setFocus();
}

void TForm1::Button9Click() {
  const QString path = ask_save_file();
  if (path.isEmpty()) return;
  const FileResult result = SaveProblemFile(LocalPath(path), ReadFields());
  if (!result.ok()) show_message(FromStd(FileMessage(result)));
}

void TForm1::Button10Click() {
  if (searching()) return;
  const bool append = RadioGroup2->itemIndex() == 1;
  const QString path = ask_save_file();
  if (path.isEmpty()) return;
  std::vector<std::string> result_lines;
  for (const QString& line : Memo3->toPlainText().split('\n')) result_lines.push_back(ToStd(line));
  if (Memo3->toPlainText().isEmpty()) result_lines.clear();
  const ReportFields fields{ToStd(Memo6->toPlainText()), ToStd(Memo1->toPlainText()), result_lines};
  const FileResult result = WriteResultReport(LocalPath(path), append, state_, fields);
  if (!result.ok()) show_message(FromStd(FileMessage(result)));
}

void TForm1::Help2Click() { help_viewer->ShowContents(); }

void TForm1::N1Click() { AboutBox->ShowModal(); }

}  // namespace morvane::app
