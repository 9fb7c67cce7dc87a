;;; emacs_test.el --- Eglot against glossmill-cli lsp, with the set-up users load  -*- lexical-binding: t -*-
;; The file types the set-up gives; then a file with a slip opened as a user opens it,
;; the server's warning shown by flymake, and its quick fix chosen from eglot's menu.
;; Run by emacs_test.sh in the workspace it makes; exits non-zero on the first failed check.

(require 'cl-lib)

(defun glossmill-test-fail (format-string &rest args)
  (princ (concat "FAILED: " (apply #'format format-string args) "\n") #'external-debugging-output)
  (kill-emacs 1))

(defun glossmill-test-check (ok format-string &rest args)
  (unless ok (apply #'glossmill-test-fail format-string args)))

(defun glossmill-test-wait (test what)
  "Waits up to 10 s for TEST, as the command loop would: its hooks run, idle timers
fire (in batch mode they never do by themselves), output is read.
WHAT says what failed: a string, or a function that gives one."
  (let ((deadline (+ (float-time) 10)))
    (while (and (not (funcall test)) (< (float-time) deadline))
      (run-hooks 'post-command-hook)
      (dolist (timer (copy-sequence timer-idle-list)) (timer-event-handler timer))
      (accept-process-output nil 0.05))
    (glossmill-test-check (funcall test) "%s" (if (functionp what) (funcall what) what))))

;; The mode each name gets, with the text it holds.
(dolist (case '(("prog.bas" "PRINT 1\n" glossmill-basic-mode)
                ("SKULL.BAS" "PRINT 1\n" glossmill-basic-mode)
                ("Form1.Frm" "VERSION 5.00\n" glossmill-basic-mode)
                ("Class1.CLS" "VERSION 1.0 CLASS\n" glossmill-basic-mode)
                ("window.PBI" "; PureBasic\n" glossmill-basic-mode)
                ("module.twin" "Module M\n" glossmill-basic-mode)
                ("equates.inc" "%MAX = 10\n" glossmill-basic-mode)
                ("game.sb" "x = 1\n" glossmill-basic-mode)
                ("prog.bbc" "PRINT 1\n" glossmill-basic-mode)
                ("trees" "   10REM > trees\n   20MODE 1\n" glossmill-basic-mode)
                ("hanoi" "\nREM Towers of Hanoi\n" glossmill-basic-mode)
                ("dow" "DIM month$(12)\n" glossmill-basic-mode)
                ("LICENSE" "MIT License\n" fundamental-mode)
                ("notes" "REMEMBER the milk\n" fundamental-mode)
                ("prog.basx" "PRINT 1\n" fundamental-mode)
                ("run" "#!/bin/sh\nREM=1\n" sh-mode)))
  (cl-destructuring-bind (name text want) case
    (with-temp-buffer
      (setq buffer-file-name (expand-file-name name "modes"))
      (insert text)
      (goto-char (point-min))
      (let ((enable-local-variables nil)) (set-auto-mode))
      (glossmill-test-check (eq major-mode want) "%s opens in %s, want %s" name major-mode want)
      (setq buffer-file-name nil))))

(find-file "main.bas")
(glossmill-test-check (eq major-mode 'glossmill-basic-mode) "main.bas opens in %s" major-mode)
(glossmill-test-wait (lambda () (eglot-current-server)) "eglot starts the server for main.bas")

(defun glossmill-test-diagnostics ()
  (sort (flymake-diagnostics) (lambda (a b) (< (flymake-diagnostic-beg a) (flymake-diagnostic-beg b)))))

(glossmill-test-wait (lambda () (= (length (flymake-diagnostics)) 2)) "two diagnostics for main.bas")
(let* ((slip (car (glossmill-test-diagnostics)))
       (beg (flymake-diagnostic-beg slip))
       (end (flymake-diagnostic-end slip)))
  (glossmill-test-check (equal (buffer-substring beg end) "chekResult")
                        "the slip underlined at %S" (buffer-substring beg end))
  (glossmill-test-check (eq (flymake-diagnostic-type slip) 'eglot-warning)
                        "the slip is a %s" (flymake-diagnostic-type slip))
  (glossmill-test-check (string-match-p "chekResult: used once; did you mean 'checkResult' (5 uses)\\?"
                                        (flymake-diagnostic-text slip))
                        "the message: %s" (flymake-diagnostic-text slip))
  ;; The user at the slip asks for its code actions and takes the default, the preferred.
  (goto-char beg)
  (let* ((offered nil)
         (completing-read-function
          (lambda (_prompt collection &optional _predicate _require _initial _history default &rest _)
            (setq offered (mapcar #'car collection))
            default))
         (last-nonmenu-event ?\r))
    (call-interactively #'eglot-code-actions)
    (glossmill-test-check (equal offered '("Change to 'checkResult'"
                                           "Add 'chekResult' to the project's word list"))
                          "the actions offered: %S" offered)))
(glossmill-test-check (equal (buffer-string)
                             "checkResult = 0\nPRINT checkResult\ny = checkResult\nIF CheckResult THEN END\n")
                      "after the quick fix the text is %S" (buffer-string))
(glossmill-test-wait (lambda ()
                       (let ((left (flymake-diagnostics)))
                         (and (= (length left) 1) (eq (flymake-diagnostic-type (car left)) 'eglot-note))))
                     (lambda () (format "the fixed slip cleared, the case variant left: %S"
                                        (mapcar #'flymake-diagnostic-text (flymake-diagnostics)))))

(let ((eglot-autoshutdown nil)) (eglot-shutdown (eglot-current-server)))
(princ "emacs: all checks passed\n" #'external-debugging-output)
(kill-emacs 0)
