// TForm1: the main window. It copies field texts into the core, runs its commands, and copies the
// texts the core returns back into the fields.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/about_box.h"
#include "app/help_viewer.h"
#include "app/progress_dialog.h"
#include "app/radio_group.h"
#include "model/read_puzzle.h"
#include "model/solve_state.h"
#include "solver/search_digits.h"

namespace morvane::app {

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Where the commands ask for file names and show messages; tests replace them so that no
  // dialog blocks. An empty file name means the user cancelled.
  std::function<QString()> ask_open_file;
  std::function<QString()> ask_save_file;
  std::function<void(const QString&)> show_message;
  // The clock rate for the time line (measured once in the background at start-up).
  std::function<std::string()> clock_text;

  const SolveState& solve_state() const { return state_; }
  bool searching() const { return worker_.joinable(); }

  // Text fields, by their designed names.
  QPlainTextEdit *Memo1, *Memo2, *Memo3, *Memo4, *Memo5, *Memo6, *Memo7, *Memo8, *Memo9, *Memo10,
      *Memo11;
  QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8,
      *Button9, *Button10;
  QGroupBox* GroupBox1;
  RadioGroup *RadioGroup1, *RadioGroup2;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
  QAction *Exit1, *Help2, *N1;
  TForm2* Form2;
  TAboutBox* AboutBox;
  HelpViewer* help_viewer;

 signals:
  // A solve command has written its verdict (after a fault, a search, or a stopped search).
  void solveFinished();

 public slots:
  void Button1Click();   // 解く
  void Button2Click();   // 消去
  void Button3Click();   // 終了
  void Button4Click();   // 先頭
  void Button5Click();   // 前
  void Button6Click();   // 後
  void Button7Click();   // 最後
  void Button8Click();   // 問題読込
  void Button9Click();   // 問題保存
  void Button10Click();  // 結果保存
  void Exit1Click();
  void Help2Click();
  void N1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void FormCreate();
  void ClearAllFields();
  void ResetSolutions();
  void ShowSolution();
  void SetUpProgress();
  void FinishSolve(bool searched, SearchEnd end);
  void StopSearchAndWait();
  void DisableWhileSearching();
  PuzzleFields ReadFields() const;
  void AppendResultLine(const QString& line);

  // Reports steps and answers the stop flag for the worker thread.
  class WindowObserver : public SearchObserver {
   public:
    void StepProgress() override { steps.fetch_add(1, std::memory_order_relaxed); }
    bool StopRequested() override { return stop.load(std::memory_order_relaxed); }
    std::atomic<int> steps{0};
    std::atomic<bool> stop{false};
  };

  SolveState state_;
  WindowObserver observer_;
  std::thread worker_;
  QTimer progress_timer_;
  std::chrono::steady_clock::time_point solve_start_;
  bool closed_ = false;
};

// Scrolls a text field so that its first line is at the top.
void ScrollToTop(QPlainTextEdit* edit);

}  // namespace morvane::app
