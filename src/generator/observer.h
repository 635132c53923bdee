#pragma once

#include "generator/errorlog.h"

#include <QString>

namespace xrbqj::generator {

// Status image of a row of the file list.
enum class FileImage { ComErros = 0, Sucesso = 1, SemRegistros = 2, Preenchendo = 3 };

// The legend caption of an image ("Arquivo Gerado com Sucesso", ...).
QString imageCaption(FileImage image);

// One row of the file list.
struct FileResult
{
    QString fileName; // "Arquivo"
    QString kind;     // "Tipo de Arquivo"
    int count = 0;    // "Registros"
    QString date;     // "Data", dd/mm/yyyy
    QString size;     // "Tamanho", "1,234 KB"
    FileImage image = FileImage::Preenchendo;
    bool finished = false; // false while the layout is being written
};

// The three progress bars: files of the kind, rows of the layout, files of the run.
enum class Bar { Tipo, Arquivo, Geral };

// What a run reports as it goes. Called on the thread that runs the
// generator; implementations that touch widgets must hand the call over to
// the interface thread themselves.
class GeneratorObserver
{
public:
    virtual ~GeneratorObserver() = default;
    virtual void fileListCleared() {}
    virtual void logCleared() {}
    virtual void fileStarted(const QString &kind, const QString &fileName) {}
    virtual void fileFinished(const FileResult &result) {}
    // An error ended the run while this file was being written.
    virtual void fileFailed(const QString &fileName) {}
    virtual void progress(Bar bar, int position, int total) {}
    virtual void logAppended(const LogRow &row) {}
    // The checks passed and the files are about to be written (busy cursor,
    // the close button becomes "Cancela&r").
    virtual void writingStarted() {}
    // Carga Inicial sets the reconciliation sequence back to 0.
    virtual void sequenceReset() {}
};

} // namespace xrbqj::generator
