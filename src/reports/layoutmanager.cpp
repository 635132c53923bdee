/*
 * Implements the layout manager's commands over a LayoutStore and a LayoutPrompts. Each command
 * asks its questions through the prompts, builds a LayoutChanges batch, passes it to the store's
 * apply, then rereads the list and restores the selection by name. The selection is either an
 * index into m_items or the built-in flag, and current() is null in the built-in case. Layouts
 * travel as bytes from writeTemplate and are loaded into the target report with readTemplate.
 */
#include "reports/layoutmanager.h"

#include "core/errors.h"
#include "reports/reporttemplateio.h"

#include <QFile>

#include <algorithm>

namespace xrbqj {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kValidacao = QStringLiteral("Validação");
const QString kInvalidName = QStringLiteral("Nome de Relatório Inválido");
const QString kCancelled = QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo");
const QString kCopyHint = QStringLiteral("\nSe Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\"");

} // namespace

const QString LayoutManager::kNameTitle = QStringLiteral("Gerador de Relatórios");
const QString LayoutManager::kBuiltInName = QStringLiteral("Layout Original");

bool carregarLayoutPadrao(LayoutStore &store, const QString &form, Report &report, QString *problem)
{
    // Form and component are upper-cased, matching how the manager stores formulario and
    // componente on the rows it writes.
    const auto row = store.defaultLayout(form.toUpper(), report.componentName().toUpper());
    if (row) {
        try {
            report.setLayout(readTemplate(row->layout));
            return true;
        } catch (const Error &e) {
            // A row readTemplate rejects only fills problem; setLayout was never reached, so the
            // report keeps the layout it held.
            if (problem)
                *problem = QStringLiteral("O layout \"%1\" não pôde ser lido e o layout original será usado.\n%2")
                               .arg(row->nome, e.message());
        }
    }
    // Reached with no default row or after a failed read: the file name is cleared in both cases,
    // the layout untouched.
    report.setFileName(QString());
    return false;
}

LayoutManager::LayoutManager(LayoutStore &store, LayoutPrompts &prompts, const QString &form, Report &source,
                             Report &report)
    : m_store(store), m_prompts(prompts), m_form(form.toUpper()), m_source(source), m_report(report)
{
}

const StoredLayout *LayoutManager::current() const
{
    // m_selected is -1 while the built-in layout is selected or the list is empty; the range check
    // also covers an index left stale by a reread.
    return m_selected >= 0 && m_selected < m_items.size() ? &m_items.at(m_selected) : nullptr;
}

void LayoutManager::refresh()
{
    m_items = m_store.list(m_form, component());
    // Only the index moves: no layout is loaded into the report here.
    m_selected = m_items.isEmpty() ? -1 : 0;
    m_builtInSelected = false;
}

bool LayoutManager::builtInIsDefault() const
{
    // Also true for an empty list.
    return std::none_of(m_items.cbegin(), m_items.cend(), [](const StoredLayout &l) { return l.isDefault(); });
}

void LayoutManager::selectBuiltIn()
{
    m_selected = -1;
    m_builtInSelected = true;
    m_report.setLayout(m_source.builtIn());
}

void LayoutManager::loadInto(const StoredLayout &row)
{
    m_report.setLayout(readTemplate(row.layout));
}

bool LayoutManager::select(int index)
{
    // An out-of-range index leaves both the selection and the report's layout as they were.
    if (index < 0 || index >= m_items.size())
        return false;
    m_selected = index;
    m_builtInSelected = false;
    loadInto(m_items.at(index));
    return true;
}

bool LayoutManager::selectByName(const QString &name)
{
    // Exact, case-sensitive match; the first row with that name wins.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).nome == name)
            return select(i);
    return false;
}

std::optional<QString> LayoutManager::askNewName()
{
    // A blank answer shows a warning and asks again; only Cancel ends the loop without a name.
    for (;;) {
        const auto name = m_prompts.askName(kNameTitle, QStringLiteral("Nome do Relatório"), QString());
        if (!name) {
            m_prompts.information(kAtencao, kCancelled);
            return std::nullopt;
        }
        // Trimmed and cut to 60 characters, so "  Vendas  " becomes "Vendas".
        if (!name->trimmed().isEmpty())
            return name->trimmed().left(60);
        m_prompts.warning(kValidacao, kInvalidName);
    }
}

bool LayoutManager::apply(const LayoutChanges &changes)
{
    // The name is copied first because refresh replaces m_items, leaving the pointer from
    // current() dangling.
    const QString keep = current() ? current()->nome : QString();
    const bool builtIn = m_builtInSelected;
    // A throw leaves m_items and the selection as they were before the call.
    m_store.apply(changes); // DbError after the rollback reaches the window
    refresh();
    if (builtIn) {
        m_selected = -1;
        m_builtInSelected = true;
    }
    // With no row of that name left, the first row chosen by refresh stays selected; with
    // duplicate names the last match wins since the loop does not stop.
    for (int i = 0; i < m_items.size(); ++i)
        if (!builtIn && m_items.at(i).nome == keep)
            m_selected = i;
    return true;
}

bool LayoutManager::incluir()
{
    StoredLayout row;
    // The new row takes the source report's current layout, not its built-in one; the report gets
    // it before the name is asked, so a cancel still leaves it loaded.
    row.layout = writeTemplate(m_source.layout());
    m_report.setLayout(m_source.layout());
    const auto name = askNewName();
    if (!name)
        return false;
    row.nome = *name;
    row.formulario = m_form;
    row.componente = component();
    row.padrao = QStringLiteral("N");
    LayoutChanges c;
    c.inserts << row;
    apply(c);
    selectByName(row.nome);
    return true;
}

bool LayoutManager::alterar()
{
    const StoredLayout *row = current();
    // The built-in and vendor checks come before the null check so those selections get the
    // explanation rather than a silent refusal.
    if (m_builtInSelected || (row && row->isVendor())) {
        m_prompts.information(kAtencao, QStringLiteral("Esse Relatório não Pode Sofrer Alteração") + kCopyHint);
        return false;
    }
    if (!row)
        return false;
    // Reloading from the stored bytes makes the designer start from the saved row, not from
    // whatever the report held.
    loadInto(*row);
    const auto designed = m_prompts.design(m_report.layout());
    if (!designed)
        return false;
    // The report keeps the designed layout even when saving is then declined.
    m_report.setLayout(*designed);
    if (!m_prompts.confirm(QStringLiteral("Salvar alterações"),
                           QStringLiteral("Deseja Salvar as Alterações feitas no Relatório Selecionado?")))
        return false;
    StoredLayout changed = *row;
    changed.layout = writeTemplate(*designed);
    LayoutChanges c;
    c.updates << changed;
    return apply(c);
}

bool LayoutManager::excluir()
{
    const StoredLayout *row = current();
    if (m_builtInSelected || (row && row->isVendor())) {
        m_prompts.information(kAtencao, QStringLiteral("Esse Relatório não Pode ser Excluído") + kCopyHint);
        return false;
    }
    if (!row)
        return false;
    if (!m_prompts.confirm(QStringLiteral("Excluir Relatório"), QStringLiteral("Confirma Exclusão do Relatório Selecionado?")))
        return false;
    const QString name = row->nome;
    // The row is looked up in a fresh read of the store, not in m_items, so a row that is already
    // gone produces the failure warning instead of a delete.
    const QList<StoredLayout> rows = m_store.list(m_form, component());
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [&](const StoredLayout &l) { return l.nome == name; });
    if (found == rows.cend()) {
        m_prompts.warning(QStringLiteral("Falha Excluir"), QStringLiteral("Falha ao Tentar Excluir Relatório"));
        return false;
    }
    LayoutChanges c;
    c.deletes << *found;
    return apply(c);
}

bool LayoutManager::padrao()
{
    if (m_items.isEmpty())
        return false;
    // with the built-in layout selected no stored row stays marked
    LayoutChanges c;
    for (int i = 0; i < m_items.size(); ++i) {
        StoredLayout l = m_items.at(i);
        // Only the selected row gets "S", every other "N". Example: three rows, row 2 marked, row
        // 0 selected gives two updates; with the built-in layout selected every row becomes "N",
        // which builtInIsDefault then reports.
        const QString mark = !m_builtInSelected && i == m_selected ? QStringLiteral("S") : QStringLiteral("N");
        // Rows already carrying the right mark are left out of the batch.
        if (l.padrao != mark) {
            l.padrao = mark;
            c.updates << l;
        }
    }
    return apply(c);
}

bool LayoutManager::original()
{
    if (m_items.isEmpty())
        return false;
    if (!m_prompts.confirm(kAtencao, QStringLiteral("Tem certeza que deseja voltar o Layout Original ?")))
        return false;
    LayoutChanges c;
    // The loop variable is a copy, so m_items itself is not changed before apply rereads it.
    for (StoredLayout l : std::as_const(m_items)) {
        if (l.padrao != u"N") {
            l.padrao = QStringLiteral("N");
            c.updates << l;
        }
    }
    apply(c);
    m_prompts.information(kAtencao, QStringLiteral("Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."));
    return true;
}

bool LayoutManager::renomear()
{
    const StoredLayout *row = current();
    if (m_builtInSelected || (row && row->isVendor())) {
        m_prompts.information(kAtencao, QStringLiteral("Esse Relatório não Pode Sofre Alteração") + kCopyHint);
        return false;
    }
    if (!row)
        return false;
    const auto name = m_prompts.askName(kNameTitle, QStringLiteral("Novo nome do Relatório"), row->nome);
    if (!name)
        return false;
    // Unlike askNewName, a blank name ends the command rather than asking again.
    if (name->trimmed().isEmpty()) {
        m_prompts.warning(kValidacao, kInvalidName);
        return false;
    }
    StoredLayout changed = *row;
    changed.nome = name->trimmed().left(60);
    LayoutChanges c;
    c.updates << changed;
    apply(c);
    // Reselecting by the new name also loads the renamed row's layout into the report.
    selectByName(changed.nome);
    return true;
}

bool LayoutManager::copiar()
{
    const StoredLayout *row = current();
    if (!row && !m_builtInSelected)
        return false;
    // A stored row is copied byte for byte; the built-in layout is serialised afresh.
    const QByteArray layout = row ? row->layout : writeTemplate(m_source.builtIn());
    const auto name = askNewName();
    if (!name)
        return false;
    StoredLayout copy;
    copy.nome = *name;
    copy.layout = layout;
    copy.formulario = m_form;
    copy.componente = component();
    copy.padrao = QStringLiteral("N");
    LayoutChanges c;
    c.inserts << copy;
    apply(c);
    selectByName(copy.nome);
    return true;
}

QString LayoutManager::proposedFileName(const QString &name)
{
    // Example: "Notas: A/B" becomes "Notas AB.RTM"; spaces are kept.
    static const QString drop = QStringLiteral(",.:/*-\"\u00B4'()[]{}|");
    QString out;
    for (QChar ch : name)
        if (!drop.contains(ch))
            out += ch;
    return out + QStringLiteral(".RTM");
}

bool LayoutManager::salvarEmArquivo()
{
    const StoredLayout *row = current();
    if (!row && !m_builtInSelected) {
        m_prompts.warning(kValidacao, QStringLiteral("Selecione um Relatório"));
        return false;
    }
    const QString path = m_prompts.saveFileName(QStringLiteral("Velmaris Relatorio (*.RTM)"),
                                                proposedFileName(row ? row->nome : kBuiltInName));
    if (path.isEmpty())
        return false;
    // The report is given the layout being saved, so it shows what was written to the file.
    if (row)
        loadInto(*row);
    else
        m_report.setLayout(m_source.builtIn());
    saveTemplateFile(path, m_report.layout());
    return true;
}

bool LayoutManager::carregarDeArquivo()
{
    const QString path = m_prompts.openFileName(QStringLiteral("Velmaris Relatórios (RTM) (*.RTM);;Todos (*.*)"));
    if (path.isEmpty())
        return false;
    const auto name = askNewName();
    if (!name)
        return false;
    QFile f(path);
    // By this point the name has already been asked; the throw ends the command before anything is
    // stored.
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1").arg(path));
    const QByteArray bytes = f.readAll();
    // The file must parse before the insert, yet the row stores the file's raw bytes, not a
    // rewrite of the parsed template.
    m_report.setLayout(readTemplate(bytes)); // a file that is no template is refused here
    StoredLayout row;
    row.nome = *name;
    row.formulario = m_form;
    row.componente = component();
    row.padrao = QStringLiteral("N");
    row.layout = bytes;
    LayoutChanges c;
    c.inserts << row;
    apply(c);
    selectByName(row.nome);
    return true;
}

} // namespace xrbqj
