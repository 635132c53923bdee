#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;

namespace xrbqj::ui {

// The "Aguarde..." window shown while the program blocks: borderless, 187 by 45,
// centred on the screen, slightly transparent, with a thin gauge along the
// bottom that stays hidden unless its maximum differs from 1.
class TfrmAguardeVista final : public QWidget
{
public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);

    QProgressBar *gauge() const { return m_gauge; }
    void setGaugeMaximum(int maximum);

    // Shows the window and paints it at once (the caller is about to block).
    void showNow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_caption;
    QProgressBar *m_gauge;
};

// Shows the wait window for the lifetime of the guard; it is destroyed when the
// guard goes out of scope, also when the work throws.
class AguardeGuard
{
public:
    explicit AguardeGuard(QWidget *parent = nullptr);
    ~AguardeGuard();
    AguardeGuard(const AguardeGuard &) = delete;
    AguardeGuard &operator=(const AguardeGuard &) = delete;
    TfrmAguardeVista *window() const { return m_window.get(); }

private:
    std::unique_ptr<TfrmAguardeVista> m_window;
};

} // namespace xrbqj::ui
