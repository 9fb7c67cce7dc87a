-- Glossmill's language server (glossmill-cli lsp) for every BASIC file, in Neovim 0.7 and
-- later. Copy this file to ~/.config/nvim/lua/glossmill.lua and put in init.lua:
--
--   require('glossmill').setup()
--
-- or, with settings: require('glossmill').setup({ cmd = { '/opt/glossmill/glossmill-cli',
-- 'lsp' }, init_options = { case = true } }).
local M = {}

M.cmd = { 'glossmill-cli', 'lsp' }
M.root_markers = { '.glossmill-words', '.git' }

-- The extensions of BASIC files, in any letter case, and the file type each is given.
-- bas, bi and bm in small letters keep Neovim's own type, read from the text (basic,
-- freebasic, qb64 or vb). inc and cls are also other languages' (PHP, Pascal, POV-Ray,
-- TeX): take them out here if you write those too.
M.extensions = {
  bas = 'basic', bi = 'basic', bm = 'basic', inc = 'basic', sb = 'basic', bbc = 'basic',
  pb = 'basic', pbi = 'basic', pbf = 'basic',
  frm = 'vb', cls = 'vb', ctl = 'vb', dsr = 'vb', twin = 'vb',
}
local typed_by_neovim = { bas = true, bi = true, bm = true }

-- Words a BASIC program without an extension opens with (after a line number, the
-- first letters of the line: BBC BASIC's saved programs run keywords together).
local openers = {
  REM = true, DIM = true, DEF = true, DEFPROC = true, DEFFN = true, PRINT = true, ON = true,
  SYS = true, MODE = true, CLS = true, LET = true, GOTO = true, GOSUB = true, FOR = true,
  IF = true, INPUT = true, DATA = true, VDU = true, COLOUR = true, COLOR = true,
  SCREEN = true, CLEAR = true, LOCAL = true, KEY = true, WIDTH = true, END = true,
}

local function first_line(bufnr)
  for _, line in ipairs(vim.api.nvim_buf_get_lines(bufnr, 0, 50, false)) do
    if line:find('%S') then return line end
  end
  return ''
end

-- Whether a file without an extension is BASIC, from its first line that is not blank.
function M.looks_basic(line)
  local number, word, after = line:match('^%s*(%d*)%s*(%u+)(.?)')
  if not word then return false end
  if number ~= '' then
    for length = #word, 2, -1 do
      if openers[word:sub(1, length)] then return true end
    end
    return false
  end
  return openers[word] == true and not after:find('[%l%d_]')
end

local function extension(name)
  local tail = name:match('[^/\\]*$')
  return tail:match('.%.([^.]+)$')
end

-- Whether the buffer holds a BASIC file: by its extension, or by its text if it has none.
function M.is_basic(bufnr)
  local name = vim.api.nvim_buf_get_name(bufnr)
  if name == '' then return false end
  local ext = extension(name)
  if ext then return M.extensions[ext:lower()] ~= nil end
  return M.looks_basic(first_line(bufnr))
end

-- The nearest folder above the file with one of the markers; else the file's own folder,
-- so that a file opened from a home folder does not make the server read all of it.
function M.root_of(bufnr)
  local dir = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(bufnr), ':p:h')
  local here = dir
  while true do
    for _, marker in ipairs(M.root_markers) do
      if vim.loop.fs_stat(here .. '/' .. marker) then return here end
    end
    local up = vim.fn.fnamemodify(here, ':h')
    if up == here then return dir end
    here = up
  end
end

-- Gives every BASIC file a file type, so that it gets highlighting and FileType fires.
function M.filetypes()
  -- Neovim 0.7 reads vim.filetype.add's table only when told to.
  if vim.fn.has('nvim-0.8') == 0 then vim.g.do_filetype_lua = 1 end
  vim.filetype.add({
    pattern = {
      ['.*%.([^.]+)'] = { function(_, _, ext)
        if typed_by_neovim[ext] then return nil end
        return M.extensions[ext:lower()]
      end, { priority = 10 } },
      -- After Neovim's own: shell scripts and the like keep their type.
      ['[^.]+'] = { function(_, bufnr)
        if bufnr and M.looks_basic(first_line(bufnr)) then return 'basic' end
      end, { priority = -10 } },
    },
  })
end

local started = {}  -- Neovim 0.7: the client of each root

local function start(bufnr, options)
  local config = vim.tbl_extend('force', {
    name = 'glossmill',
    cmd = M.cmd,
    root_dir = M.root_of(bufnr),
  }, options)
  if vim.lsp.start then
    vim.lsp.start(config, { bufnr = bufnr })
    return
  end
  local id = started[config.root_dir]
  if not (id and vim.lsp.get_client_by_id(id)) then
    id = vim.lsp.start_client(config)
    started[config.root_dir] = id
  end
  if id then vim.lsp.buf_attach_client(bufnr, id) end
end

-- The file types and the server for every BASIC file, whatever type it ends up with.
-- options: cmd, init_options, root_markers, and any field of vim.lsp.start's config.
function M.setup(options)
  options = vim.deepcopy(options or {})
  M.cmd = options.cmd or M.cmd
  M.root_markers = options.root_markers or M.root_markers
  options.cmd, options.root_markers = nil, nil
  M.filetypes()
  vim.api.nvim_create_autocmd('FileType', {
    group = vim.api.nvim_create_augroup('glossmill', { clear = true }),
    callback = function(args)
      if vim.bo[args.buf].buftype == '' and M.is_basic(args.buf) then start(args.buf, options) end
    end,
  })
end

return M
