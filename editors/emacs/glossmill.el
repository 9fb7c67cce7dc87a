;;; glossmill.el --- Glossmill's language server for BASIC files  -*- lexical-binding: t -*-

;; Copy this file to a folder on `load-path' and put in your init file:
;;
;;   (add-to-list 'load-path "~/.emacs.d/lisp")   ; the folder it is in
;;   (require 'glossmill)
;;
;; Eglot is built in from Emacs 29; for Emacs 28 install it first (Debian: elpa-eglot).
;; The server's settings go after the command in `eglot-server-programs', e.g.
;;   ("glossmill-cli" "lsp" :initializationOptions (:case t))

;;; Code:

(defvar glossmill-extensions
  '("bas" "bi" "bm" "inc" "frm" "cls" "ctl" "dsr" "twin" "pb" "pbi" "pbf" "sb" "bbc")
  "Extensions of BASIC files, matched in any letter case.
inc and cls are also other languages' (PHP, Pascal, POV-Ray, TeX): take them
out before loading this file if you write those too.")

(defconst glossmill--openers
  (regexp-opt '("REM" "DIM" "DEF" "DEFPROC" "DEFFN" "PRINT" "ON" "SYS" "MODE" "CLS" "LET"
                "GOTO" "GOSUB" "FOR" "IF" "INPUT" "DATA" "VDU" "COLOUR" "COLOR" "SCREEN"
                "CLEAR" "LOCAL" "KEY" "WIDTH" "END"))
  "Words a BASIC program without an extension opens with, in capitals.")

(defvar glossmill-basic-mode-syntax-table
  (let ((table (make-syntax-table)))
    (modify-syntax-entry ?' "<" table)
    (modify-syntax-entry ?\n ">" table)
    (modify-syntax-entry ?\\ "." table)  ; no escapes in BASIC's strings
    (modify-syntax-entry ?_ "_" table)
    (dolist (sigil '(?$ ?% ?& ?# ?!))
      (modify-syntax-entry sigil "_" table))
    table))

(define-derived-mode glossmill-basic-mode prog-mode "BASIC"
  "A plain mode for BASIC code: comments and strings, and Glossmill's server."
  (setq-local comment-start "' ")
  (setq-local comment-start-skip "'+\\s-*"))

(defun glossmill-basic-text-p ()
  "Whether the buffer, a file without an extension, holds BASIC.
Its first line that is not blank is BASIC when it is a line number and code that
begins with a keyword (BBC BASIC runs keywords together: 10REM, 20ONERROR), or
opens with a keyword alone, such as REM, DIM or DEF."
  (and buffer-file-name
       (not (file-name-extension buffer-file-name))
       (let ((case-fold-search nil))
         (looking-at (concat "[ \t\r\n]*\\(?:[0-9]+[ \t]*" glossmill--openers
                             "\\|" glossmill--openers "\\(?:[^[:alnum:]_]\\|$\\)\\)")))))

;; `auto-mode-case-fold' (on unless turned off) lets the extensions match in any case.
(add-to-list 'auto-mode-alist
             (cons (concat "\\." (regexp-opt glossmill-extensions) "\\'") 'glossmill-basic-mode))
(add-to-list 'magic-fallback-mode-alist '(glossmill-basic-text-p . glossmill-basic-mode))

(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs '(glossmill-basic-mode . ("glossmill-cli" "lsp"))))
(add-hook 'glossmill-basic-mode-hook #'eglot-ensure)

(provide 'glossmill)
;;; glossmill.el ends here
